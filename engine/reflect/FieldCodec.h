#pragma once
// All built-in field codecs. Include this (or FieldList.h, which includes it) to read and
// write authored values; see FieldCodecFwd.h for adding codecs of your own.
//
//   bool, integers, float, double, std::string     ScalarCodecs.h
//   enums that declare EnumNames                    EnumCodec.h
//   Vec2, Vec3, Vec4, Color, Quat                   MathCodecs.h
//   std::vector<T>, std::optional<T>                ContainerCodecs.h
//   records (classes with describeFields)           RecordCodec.h

#include "engine/reflect/ContainerCodecs.h"
#include "engine/reflect/EnumCodec.h"
#include "engine/reflect/FieldCodecFwd.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/RecordCodec.h"
#include "engine/reflect/ScalarCodecs.h"
