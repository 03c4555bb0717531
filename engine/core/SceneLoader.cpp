/*
 * Builds live objects in a Scene from a JSON document, in three passes. The first creates the
 * objects and components, going into children and template files, and records their ids; the
 * second applies "parent" links; the third decodes component fields. Fields come last because a
 * reference may name something that stands later in the file. The passes share one id table, and
 * queued work carries the scope its ids must be read in. Errors surface as SceneFileError with the
 * file and object, and objects made before an error stay in the scene.
 */
#include "engine/core/SceneLoader.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/JsonPreview.h"
#include "engine/reflect/JsonReader.h"
#include "engine/services/AtomicFile.h"

namespace engine {

namespace {

// Ids live in scopes: a template instance with id "car" puts the template's ids under
// "car/". Look-ups try the innermost scope first, then the enclosing ones.
struct Target {
    // Set for both kinds of id: for a component's id it is the object carrying the component. A
    // null component therefore marks the id of an object.
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

// The id table of one build. Whoever resolves an id must first set scope to that of the file
// holding the reference, as linkParents and decodeFields do.
class LoadContext final : public SceneDecodeContext {
  public:
    using SceneDecodeContext::SceneDecodeContext;

    // Keyed by full id, such as "car/wheel/hub".
    std::map<std::string, Target, std::less<>> ids;
    // Either empty or ending in '/', so that an id can be appended directly.
    std::string scope;

    // With scope "car/wheel/" and id "hub" this tries "car/wheel/hub", then "car/hub", then "hub".
    // The empty prefix is tried too before giving up.
    const Target* lookup(std::string_view id) const {
        std::string prefix = scope;
        while (true) {
            if (auto it = ids.find(prefix + std::string(id)); it != ids.end())
                return &it->second;
            if (prefix.empty())
                return nullptr;
            // Drop the innermost scope: "a/b/" -> "a/".
            prefix.pop_back();
            const auto slash = prefix.rfind('/');
            prefix = slash == std::string::npos ? std::string{} : prefix.substr(0, slash + 1);
        }
    }
    // The search ends at the innermost match of either kind, so a component's id in an inner scope
    // hides an object with the same id further out, and the result is null.
    SceneObject* resolveObject(std::string_view id) const override {
        const Target* t = lookup(id);
        return t && !t->component ? t->object : nullptr;
    }
    Component* resolveComponent(std::string_view id) const override {
        const Target* t = lookup(id);
        return t ? t->component : nullptr;
    }
};

const std::set<std::string, std::less<>> kObjectKeys{
    "id",    "name",   "layer",      "tag",      "active",   "position", "rotation",
    "scale", "parent", "components", "children", "template", "overrides"};
// No "parent", "children" or "template": an override changes values of what the template made, not
// its structure.
const std::set<std::string, std::less<>> kOverrideKeys{
    "name", "layer", "tag", "active", "position", "rotation", "scale", "components"};
// Keys the loader handles itself; queueFields keeps them out of the values passed to the class.
const std::set<std::string, std::less<>> kComponentKeys{"class", "id", "enabled"};

std::string keyList(const std::set<std::string, std::less<>>& keys) {
    std::string out;
    for (const auto& k : keys)
        out += (out.empty() ? "" : ", ") + k;
    return out;
}

// A context that only reports its path: for object-level values (position, layer, ...).
class PlainContext final : public DecodeContext {};

// Objects inside each other (children, template instances, "parent" links) up to this deep.
constexpr int kMaxObjectDepth = JsonReader::kMaxDepth;

// Holds the state of a single build. The queues and the id table are not cleared afterwards, so
// each build needs a new Builder.
class Builder {
  public:
    Builder(const std::filesystem::path& contentFolder, const LayerTable& layers, Scene& scene)
        : contentFolder_(contentFolder),
          layers_(layers),
          scene_(scene),
          ctx_(layers, contentFolder) {}

    void build(const Json& document, const std::filesystem::path& file) {
        sceneFile_ = file;
        for (const Json* root : rootEntries(document, file)) {
            createEntry(*root, nullptr, "", file);
        }
        linkParents();
        decodeFields();
    }

  private:
    struct Where {
        std::filesystem::path file;
        std::string object;     // "object 'Name' (id 'x')"
        std::string component;  // "component Spinner (id 'c')"
        // Gives for example "level.json: object 'Car' (id 'car'), component Spinner", leaving out
        // the parts not known yet.
        std::string text() const {
            std::string t = file.string();
            if (!object.empty())
                t += ": " + object;
            if (!component.empty())
                t += ", " + component;
            return t;
        }
    };
    // Keeps its own copy of the values, with the scope and place they came from, since decoding
    // waits until the ids of the whole scene are known.
    struct PendingFields {
        Component* component;
        Json fields;
        std::string scope;
        Where where;
    };
    struct PendingParent {
        SceneObject* object;
        std::string parentId;
        std::string scope;
        Where where;
    };

    [[noreturn]] static void fail(const Where& where, const std::string& message) {
        throw SceneFileError(where.text() + ": " + message);
    }

    // The result points into document, which must stay alive and unchanged while the entries are
    // used.
    static std::vector<const Json*> rootEntries(const Json& document,
                                                const std::filesystem::path& file) {
        const Where where{file, {}, {}};
        if (!document.is_object())
            fail(where, "expected a JSON object with \"objects\"");
        for (const auto& [key, value] : document.items()) {
            if (key != "objects")
                fail(where, "unknown key '" + key + "' (expected \"objects\")");
        }
        if (!document.contains("objects") || !document["objects"].is_array())
            fail(where, "\"objects\" must be a list of objects");
        std::vector<const Json*> entries;
        for (const Json& e : document["objects"])
            entries.push_back(&e);
        return entries;
    }

    // Runs before the entry is checked, so a name or id of the wrong type is passed over here and
    // left for the later checks to report.
    static std::string describeObject(const Json& entry, const std::string& fallbackName) {
        std::string name = fallbackName;
        if (entry.contains("name") && entry["name"].is_string())
            name = entry["name"].get<std::string>();
        std::string text = "object '" + name + "'";
        if (entry.contains("id") && entry["id"].is_string())
            text += " (id '" + entry["id"].get<std::string>() + "')";
        return text;
    }

    // Compares full ids: "hub" may appear in two template instances, as "a/hub" and "b/hub", but
    // not twice in one scope.
    void registerId(const std::string& fullId, Target target, const Where& where) {
        if (!ctx_.ids.emplace(fullId, target).second)
            fail(where, "id '" + fullId + "' is used twice");
    }

    // An empty result means the entry has no id. '/' is refused because it separates scopes in
    // full ids.
    static std::string idOf(const Json& entry, const Where& where) {
        if (!entry.contains("id"))
            return {};
        if (!entry["id"].is_string() || entry["id"].get<std::string>().empty() ||
            entry["id"].get<std::string>().find('/') != std::string::npos)
            fail(where, "\"id\" must be a non-empty text without '/'");
        return entry["id"].get<std::string>();
    }

    // Turns a FieldError into a SceneFileError that also names the file and object. The plain
    // context cannot resolve references, so this suits values such as texts, flags and vectors.
    template <class T>
    static T decodeValue(const Json& in, const char* key, const Where& where) {
        PlainContext ctx;
        T value{};
        try {
            DecodeContext::PathScope scope(ctx, key);
            FieldCodec<T>::decode(in, value, ctx);
        } catch (const FieldError& e) {
            fail(where, e.what());
        }
        return value;
    }

    int decodeLayer(const Json& in, const Where& where) const {
        if (in.is_string()) {
            const int layer = layers_.nameToLayer(in.get<std::string>());
            if (layer < 0)
                fail(where, "unknown layer '" + in.get<std::string>() + "'");
            return layer;
        }
        // The range is checked on the long long, before the value is narrowed to int; 31 passes
        // and 32 fails.
        if (in.is_number_integer() && in.get<long long>() >= 0 && in.get<long long>() < 32)
            return in.get<int>();
        fail(where, "layer: expected a layer name or a number 0..31, got " + previewJson(in));
    }

    // Name, layer, tag, active flag and local transform, for objects and overrides.
    void applyProperties(SceneObject& object, const Json& entry, const Where& where) const {
        // A missing key leaves the current value alone. That lets the same code set up a new
        // object and later change the one a template made.
        if (entry.contains("name"))
            object.setName(decodeValue<std::string>(entry["name"], "name", where));
        if (entry.contains("layer"))
            object.setLayer(decodeLayer(entry["layer"], where));
        if (entry.contains("tag"))
            object.setTag(decodeValue<std::string>(entry["tag"], "tag", where));
        if (entry.contains("active"))
            object.setActive(decodeValue<bool>(entry["active"], "active", where));
        Transform& t = object.transform();
        if (entry.contains("position"))
            t.setLocalPosition(decodeValue<Vec3>(entry["position"], "position", where));
        if (entry.contains("rotation"))
            t.setLocalRotation(decodeValue<Quat>(entry["rotation"], "rotation", where));
        if (entry.contains("scale"))
            t.setLocalScale(decodeValue<Vec3>(entry["scale"], "scale", where));
    }

    // Counts the objects being created inside each other, across template files too, so the
    // recursion through children and templates stays within kMaxObjectDepth.
    class NestingScope {
      public:
        // Exactly kMaxObjectDepth levels pass and the next one throws. The constructor's throw
        // skips the destructor, which does no harm as the whole build ends with it.
        NestingScope(int& depth, const Where& where) : depth_(depth) {
            if (++depth_ > kMaxObjectDepth)
                fail(where,
                     "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
        ~NestingScope() { --depth_; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;

      private:
        int& depth_;
    };

    // Creates one entry, then its components, then its children by recursion. The scope is the
    // prefix for ids declared in this file, and file is the one the entry was read from. "parent"
    // links and field values are only queued, because the ids they name may not exist yet.
    SceneObject* createEntry(const Json& entry, Transform* parent, const std::string& scope,
                             const std::filesystem::path& file) {
        Where where{file, {}, {}};
        // A template instance uses two levels, one for its own entry and one for the template's
        // root, which comes back through createEntry.
        const NestingScope nesting(nesting_, where);
        if (!entry.is_object())
            fail(where, "an object entry must be a JSON object, got " + previewJson(entry));
        where.object =
            describeObject(entry, entry.contains("template") ? "template instance" : "Object");
        for (const auto& [key, value] : entry.items()) {
            if (!kObjectKeys.count(key))
                fail(where,
                     "unknown key '" + key + "' (an object has: " + keyList(kObjectKeys) + ")");
        }
        const std::string id = idOf(entry, where);

        SceneObject* object = nullptr;
        if (entry.contains("template")) {
            // The object returned is the template's own root. The steps below therefore apply the
            // instance's keys on top of it: a root named "Car" becomes "Taxi" if the instance says
            // so, even after an override of the name.
            object = instantiateTemplate(entry, parent, scope, where);
        } else {
            if (entry.contains("overrides"))
                fail(where, "\"overrides\" only applies to a template instance");
            object = &scene_.createObject("Object", parent);
            // Template roots are recorded by their own createEntry call, so no object is listed
            // twice.
            created_.push_back(object);
            if (!id.empty())
                registerId(scope + id, Target{object, nullptr}, where);
        }
        applyProperties(*object, entry, where);
        if (entry.contains("parent")) {
            if (parent)
                fail(where, "\"parent\" is not allowed on an object nested in \"children\"");
            if (!entry["parent"].is_string())
                fail(where, "\"parent\" must be the id of an object");
            parents_.push_back(
                PendingParent{object, entry["parent"].get<std::string>(), scope, where});
        }
        // Components and children written on a template instance belong to the outer file: on
        // instance "car", a component with id "horn" is registered as "horn", not "car/horn".
        if (entry.contains("components"))
            addComponents(*object, entry["components"], scope, where);
        if (entry.contains("children")) {
            if (!entry["children"].is_array())
                fail(where, "\"children\" must be a list of objects");
            for (const Json& child : entry["children"])
                createEntry(child, &object->transform(), scope, file);
        }
        return object;
    }

    SceneObject* instantiateTemplate(const Json& entry, Transform* parent, const std::string& scope,
                                     const Where& where) {
        if (!entry["template"].is_string())
            fail(where, "\"template\" must be a file path");
        const std::filesystem::path relative = entry["template"].get<std::string>();
        // The check looks at the normalised path: "a/../../b.json" becomes "../b.json" and is
        // refused, while "a/../b.json" becomes "b.json" and passes.
        if (relative.is_absolute() || relative.lexically_normal().string().starts_with(".."))
            fail(where, "template '" + relative.string() + "' must lie inside the content folder");
        const std::filesystem::path templateFile = contentFolder_ / relative;
        const std::string key = templateFile.lexically_normal().string();
        // The stack holds the templates being created right now, so using one template twice side
        // by side is fine, while a template that leads back to itself would recurse and is
        // refused. Normalised keys make two spellings of one path compare equal.
        for (const auto& open : templateStack_) {
            if (open == key)
                fail(where, "template '" + key + "' includes itself");
        }
        // Stays valid while nested templates are loaded, because inserting into a std::map does
        // not move its other entries.
        const Json& document = loadTemplate(templateFile, where);
        const auto roots = rootEntries(document, templateFile);
        if (roots.size() != 1)
            fail(Where{templateFile, {}, {}},
                 "a template must have exactly one root object, it has " +
                     std::to_string(roots.size()));
        std::string id = idOf(entry, where);
        // An instance without an id still gets a scope of its own, "~1", "~2" and so on; otherwise
        // the ids of two unnamed instances of one template would clash.
        if (id.empty())
            id = "~" + std::to_string(++anonymousInstances_);
        const std::string innerScope = scope + id + "/";

        templateStack_.push_back(key);
        SceneObject* root = createEntry(*roots.front(), parent, innerScope, templateFile);
        templateStack_.pop_back();
        registerId(scope + id, Target{root, nullptr}, where);

        // Must follow createEntry, which registers the inner ids that overrides are looked up by.
        if (entry.contains("overrides"))
            applyOverrides(entry["overrides"], innerScope, scope, where);
        return root;
    }

    // Each template file is parsed once per build and kept under its normalised path. A read error
    // is reported at the instance that asked for the file, followed by the reader's own message.
    const Json& loadTemplate(const std::filesystem::path& file, const Where& where) {
        const std::string key = file.lexically_normal().string();
        auto it = templates_.find(key);
        if (it != templates_.end())
            return it->second;
        try {
            return templates_.emplace(key, SceneLoader::readDocument(file)).first->second;
        } catch (const SceneFileError& e) {
            fail(where, e.what());
        }
    }

    // Overrides name ids inside the template; their field values are read in the scope of
    // the file that holds the instance.
    void applyOverrides(const Json& overrides, const std::string& innerScope,
                        const std::string& outerScope, const Where& where) {
        if (!overrides.is_object())
            fail(where, "\"overrides\" must map ids inside the template to changes");
        for (const auto& [localId, change] : overrides.items()) {
            Where at = where;
            at.object += ", override '" + localId + "'";
            // An exact look-up without the walk to outer scopes, so an override cannot reach
            // beyond its instance. A nested id works: "wheel/hub" on instance "car" finds
            // "car/wheel/hub".
            auto it = ctx_.ids.find(innerScope + localId);
            if (it == ctx_.ids.end() || it->second.component)
                fail(at, "the template has no object with id '" + localId + "'");
            if (!change.is_object())
                fail(at, "an override must be a JSON object");
            for (const auto& [key, value] : change.items()) {
                if (!kOverrideKeys.count(key))
                    fail(at, "unknown key '" + key +
                                 "' (an override has: " + keyList(kOverrideKeys) + ")");
            }
            SceneObject& object = *it->second.object;
            applyProperties(object, change, at);
            if (!change.contains("components"))
                continue;
            if (!change["components"].is_object())
                fail(at, "\"components\" of an override must map component ids to field values");
            // A component id is read in the scope of the object's id first: with "wheel/hub"
            // it names the wheel template's own component id, as written in that template.
            const std::string objectScope = innerScope + localId.substr(0, localId.rfind('/') + 1);
            for (const auto& [componentId, fields] : change["components"].items()) {
                Component* component = nullptr;
                // For object "wheel/hub" of instance "car" the scopes are "car/wheel/" and then
                // "car/". The second finds a component that the car template itself added to the
                // wheel's object. For a plain "hub", rfind gives npos, adding 1 wraps to 0, and
                // both scopes are "car/".
                for (const std::string& s : {objectScope, innerScope}) {
                    auto c = ctx_.ids.find(s + componentId);
                    // The component must sit on the object being overridden; the id of another
                    // object's component does not count.
                    if (c != ctx_.ids.end() && c->second.component && c->second.object == &object) {
                        component = c->second.component;
                        break;
                    }
                }
                if (!component)
                    fail(at,
                         "object '" + localId + "' has no component with id '" + componentId + "'");
                Where cw = at;
                cw.component =
                    "component " + component->type().name() + " (id '" + componentId + "')";
                // Queued behind the template's own values for this component, which makes the
                // override the later one to be decoded.
                queueFields(*component, fields, outerScope, cw);
            }
        }
    }

    void addComponents(SceneObject& object, const Json& list, const std::string& scope,
                       const Where& where) {
        if (!list.is_array())
            fail(where, "\"components\" must be a list");
        for (const Json& entry : list) {
            Where cw = where;
            if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string())
                fail(cw,
                     "a component must be a JSON object with \"class\", got " + previewJson(entry));
            const std::string className = entry["class"].get<std::string>();
            cw.component = "component " + className;
            // Read before the class is looked up, so that messages about an unknown or abstract
            // class can include the id.
            const std::string id = idOf(entry, cw);
            if (!id.empty())
                cw.component += " (id '" + id + "')";
            const ComponentType* type = ComponentRegistry::global().find(className);
            if (!type)
                fail(cw, "unknown component class '" + className + "'");
            if (!type->canCreate())
                fail(cw, className + " is abstract and cannot be added");

            Component* component = nullptr;
            // A class added earlier only because another one requires it is taken over here.
            if (Component* existing = object.getComponent(*type);
                existing && autoAdded_.erase(existing)) {
                // The erase in the condition both tests and clears the mark, so one entry takes
                // the component over and a further entry of that class goes on to addComponent.
                component = existing;
            } else {
                // Adding a class may bring in others it requires. If the count goes from 1 to 3,
                // the components at 1 and 2 are new, and the one that was not asked for is marked
                // as auto-added.
                const std::size_t before = object.componentCount();
                component = object.addComponent(*type);
                if (!component)
                    fail(cw, "could not add " + className);
                for (std::size_t i = before; i < object.componentCount(); ++i) {
                    if (object.componentAt(i) != component)
                        autoAdded_.insert(object.componentAt(i));
                }
            }
            if (!id.empty())
                registerId(scope + id, Target{&object, component}, cw);
            queueFields(*component, entry, scope, cw);
        }
    }

    // Splits an entry into what the loader applies now and what the class decodes later. It serves
    // both component entries and overrides, which is why "class" and "id" are dropped here.
    void queueFields(Component& component, const Json& entry, const std::string& scope,
                     const Where& where) {
        if (!entry.is_object())
            fail(where, "component fields must be a JSON object");
        Json fields = Json::object();
        for (const auto& [key, value] : entry.items()) {
            // Without a field of that name in the class, "enabled" is the component's own switch
            // and is set at once, ahead of the field pass.
            if (key == "enabled" && !component.type().hasField("enabled")) {
                component.setEnabled(decodeValue<bool>(value, "enabled", where));
                continue;
            }
            // A class's own "enabled" field takes the value; the other keys are the loader's.
            if (key == "enabled" || !kComponentKeys.count(key))
                fields[key] = value;
        }
        fields_.push_back(PendingFields{&component, std::move(fields), scope, where});
    }

    // Runs once all ids are registered, so a link may point forward in the file. A component's id
    // does not count as a parent, and setParent returning false is reported as a loop in the
    // hierarchy.
    void linkParents() {
        for (const auto& p : parents_) {
            ctx_.scope = p.scope;
            SceneObject* parent = ctx_.resolveObject(p.parentId);
            if (!parent)
                fail(p.where, "parent: no object with id '" + p.parentId + "'");
            if (!p.object->transform().setParent(&parent->transform(), false))
                fail(p.where, "parent: '" + p.parentId + "' is inside this object's own subtree");
        }
        // "parent" links can chain objects without nesting them in the file; the hierarchy
        // they make is held to the same depth as nested objects.
        if (parents_.empty())
            return;
        // Walks from each object up to its root, counting the object itself, so a root has depth
        // 1. Without links this is not needed, as NestingScope has already limited the depth.
        for (const SceneObject* object : created_) {
            int depth = 0;
            for (const Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
                if (++depth > kMaxObjectDepth)
                    fail(Where{sceneFile_, describeName(*object), {}},
                         "parent: objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                             " levels");
            }
        }
    }

    static std::string describeName(const SceneObject& object) {
        return "object '" + object.name() + "'";
    }

    // The scope is set anew for each item, because neighbours in the queue can come from different
    // files. Override values carry the scope of the file that holds the instance.
    void decodeFields() {
        for (const auto& p : fields_) {
            ctx_.scope = p.scope;
            try {
                p.component->type().decodeFields(p.fields, *p.component, ctx_);
            } catch (const FieldError& e) {
                fail(p.where, e.what());
            }
        }
    }

    const std::filesystem::path& contentFolder_;
    const LayerTable& layers_;
    Scene& scene_;
    LoadContext ctx_;
    std::map<std::string, Json> templates_;
    // Keys of the templates now being created, outermost first.
    std::vector<std::string> templateStack_;
    std::vector<PendingFields> fields_;
    std::vector<PendingParent> parents_;
    // Components present only because another class required them, until an entry of their own
    // claims them.
    std::set<Component*> autoAdded_;
    // Counts across the whole build, not per scope.
    int anonymousInstances_ = 0;
    int nesting_ = 0;
    std::filesystem::path sceneFile_;
    std::vector<const SceneObject*> created_;
};

// 1-based line and column of a byte offset, for parse errors.
std::string lineAndColumn(const std::string& text, std::size_t byte) {
    // For the text "{", a line break, two spaces and "x", byte 4 gives "2:3". Columns count bytes,
    // so a multi-byte character takes up several, and an offset past the end stops at the end of
    // the text.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path contentFolder, const LayerTable& layers)
    : contentFolder_(std::move(contentFolder)), layers_(layers) {}

// Throws SceneFileError both when the file cannot be read and when it is not valid JSON. The same
// function reads scene files and templates.
Json SceneLoader::readDocument(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = AtomicFile::read(file, &error);
    if (!text) {
        // The reader's message names the file too; keep only its reason.
        const auto reason = error.rfind("': ");
        // Adding 3 skips the quote, colon and space that were searched for: "cannot read 'a.json':
        // access denied" leaves "access denied". Without that pattern no reason is given.
        throw SceneFileError(
            file.string() + ": cannot open the file" +
            (reason == std::string::npos ? "" : " (" + error.substr(reason + 3) + ")"));
    }
    JsonReadError readError;
    std::optional<Json> document =
        JsonReader::parse(*text, JsonReader::Options{.comments = true}, &readError);
    if (!document) {
        std::string where = file.string();
        if (readError.bytesRead) {
            // The count includes the byte the parser stopped at, so 5 bytes read means offset 4.
            // Zero is kept as it is, since subtracting from an unsigned 0 would wrap.
            const std::size_t read = *readError.bytesRead;
            where += ":" + lineAndColumn(*text, read > 0 ? read - 1 : 0);
        }
        throw SceneFileError(where + ": not valid JSON (" + readError.message + ")");
    }
    return std::move(*document);
}

// Hands the document to prefetch before returning it, so asset work can begin ahead of build().
Json SceneLoader::readAndPrefetch(const std::filesystem::path& file) {
    Json document = readDocument(file);
    ComponentRegistry::global().prefetch(document);
    return document;
}

// Adds to whatever the scene already holds. If it throws, the caller is left with a partly filled
// scene.
void SceneLoader::build(const Json& document, const std::filesystem::path& file,
                        Scene& into) const {
    // The costly assets first, made side by side on the workers; the fields then find them.
    ComponentRegistry::global().prefetch(document);
    // A new Builder each time, so parsed templates are not shared between builds and a changed
    // template file is read again.
    Builder builder(contentFolder_, layers_, into);
    builder.build(document, file);
}

}  // namespace engine
