#pragma once
// Codec for records: classes that declare their fields with a static
//
//   static void describeFields(FieldList<T>& fields);
//
// A record reads from a JSON object the way FieldList::decode does (absent members keep their
// values, unknown ones are errors) and writes all of its fields. The field list of each record
// type is built once, on first use, and shared by the whole process (fieldsOf<T>()).

#include <type_traits>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

template <class Owner>
class FieldList;

template <class T>
concept DescribedRecord = std::is_class_v<T> && requires(FieldList<T>& fields) {
    T::describeFields(fields);
};

// The fields of record T, built from T::describeFields on the first call (thread-safe).
// Needs FieldList.h, which every record's describeFields already includes.
template <DescribedRecord T>
const FieldList<T>& fieldsOf() {
    static const FieldList<T> fields = [] {
        FieldList<T> list;
        T::describeFields(list);
        return list;
    }();
    return fields;
}

template <DescribedRecord T>
struct FieldCodec<T> {
    static void decode(const Json& in, T& out, DecodeContext& ctx) {
        fieldsOf<T>().decode(in, out, ctx);
    }
    static Json encode(const T& value) { return fieldsOf<T>().encode(value); }
};

}  // namespace engine
