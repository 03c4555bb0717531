/*
 * Turns OBJ text into an indexed Mesh in one pass over the lines, then fills in normals. Each line
 * either adds to the lists of positions, texture coordinates and normals or is a face, whose
 * corners are resolved against those lists as they stand at that point. Equal corners share one
 * output vertex. The first thing that cannot be read ends the work with an ObjError, so no partial
 * mesh is returned.
 */
#include "engine/render/ObjLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/render/ObjError.h"

namespace engine {

namespace {

// These keywords are dropped together with their arguments, which are not checked. Any other
// keyword that statement() does not handle is an error.
const std::set<std::string_view> kSkippedStatements = {"o", "g", "s", "usemtl", "mtllib", "l", "p"};

// One face corner after its indices are resolved; -1 for a part it does not have.
struct Corner {
    std::int64_t position = -1;
    std::int64_t uv = -1;
    std::int64_t normal = -1;
    bool operator==(const Corner&) const = default;
};

// Multiplying between the parts makes their order count, so swapping a position and a texture
// coordinate index normally changes the hash. It must cover no field that the equality above
// ignores.
struct CornerHash {
    std::size_t operator()(const Corner& c) const {
        std::size_t h = std::hash<std::int64_t>{}(c.position);
        h = h * 1000003u ^ std::hash<std::int64_t>{}(c.uv);
        return h * 1000003u ^ std::hash<std::int64_t>{}(c.normal);
    }
};

// Counting '\r' as space lets files with Windows line ends parse unchanged. '\n' is absent because
// run() has already split on it.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the line, so they last only as long as the parsed text. Runs of spaces
// give no empty words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Good for one text only: run() moves the mesh out and the lists are not reset. The text is held
// as a view and must outlive the parser.
class Parser {
  public:
    Parser(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {}

    Mesh run() {
        std::size_t start = text_.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a UTF-8 byte order mark
        // With no final newline, end becomes the text's size and start moves one past it, which
        // stops the loop. For "a\nb" (size 3) start goes 0, 2, 4.
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string_view::npos)
                end = text_.size();
            ++line_;
            statement(text_.substr(start, end - start));
            start = end + 1;
        }
        line_ = 0;
        if (mesh_.indices.empty())
            fail("the file has no faces");
        fillMissingNormals();
        return std::move(mesh_);
    }

  private:
    [[noreturn]] void fail(const std::string& detail) const {
        throw ObjError(file_, line_, detail);
    }

    void statement(std::string_view line) {
        // Cut before splitting, so a comment may also follow data on the same line.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto words = splitWords(line);
        if (words.empty())
            return;
        const std::string_view keyword = words.front();
        if (keyword == "v") {
            // Up to four more numbers are accepted and must parse, but only the first three are
            // kept.
            const auto n = numbers(words, 3, 7, "a position needs 3 numbers (x y z)");
            positions_.push_back(Vec3{n[0], n[1], n[2]});
        } else if (keyword == "vt") {
            const auto n = numbers(words, 1, 3, "a texture coordinate needs 1 to 3 numbers");
            uvs_.push_back(Vec2{n[0], n.size() > 1 ? n[1] : 0.0f});
        } else if (keyword == "vn") {
            const auto n = numbers(words, 3, 3, "a normal needs 3 numbers (x y z)");
            normals_.push_back(Vec3{n[0], n[1], n[2]});
        } else if (keyword == "f") {
            face(words);
        } else if (!kSkippedStatements.count(keyword)) {
            fail("unknown statement '" + std::string(keyword) + "'");
        }
    }

    // The keyword is not counted. Because the count is checked first, callers can index the first
    // `fewest` values without a further test.
    std::vector<float> numbers(const std::vector<std::string_view>& words, std::size_t fewest,
                               std::size_t most, const char* expected) const {
        const std::size_t count = words.size() - 1;
        if (count < fewest || count > most)
            fail(std::string(expected) + ", got " + std::to_string(count));
        std::vector<float> values;
        for (std::size_t i = 1; i < words.size(); ++i)
            values.push_back(number(words[i]));
        return values;
    }

    float number(std::string_view word) const {
        float value = 0.0f;
        const char* end = word.data() + word.size();
        // Some exporters write an explicit plus sign, which from_chars does not take.
        const char* begin = word.size() > 1 && word[0] == '+' ? word.data() + 1 : word.data();
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        // The end check refuses trailing characters, as in "1.5x". from_chars accepts "inf" and
        // "nan", so the finite check is what keeps them out of the mesh.
        if (ec != std::errc() || ptr != end || !std::isfinite(value))
            fail("expected a number, got '" + std::string(word) + "'");
        return value;
    }

    // Resolves a 1-based or negative index into a list of `count` elements read so far.
    std::int64_t index(std::string_view word, std::size_t count, const char* what) const {
        std::int64_t value = 0;
        const char* end = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data(), end, value);
        if (ec != std::errc() || ptr != end)
            fail(std::string("expected a ") + what + " index, got '" + std::string(word) + "'");
        const auto available = static_cast<std::int64_t>(count);
        const std::string told = std::string(what) + " index " + std::string(word);
        if (value == 0)
            fail(told + ": indices start at 1 (or count back from -1)");
        // With 8 elements read, 8 becomes 7 and -1 also becomes 7, the latest element. 9 becomes 8
        // and -9 becomes -1, and both fail the range test below.
        const std::int64_t resolved = value > 0 ? value - 1 : available + value;
        if (resolved < 0 || resolved >= available)
            fail(told + " is outside the " + std::to_string(available) + " " + what +
                 (available == 1 ? "" : "s") + " read so far");
        return resolved;
    }

    // Splits on '/' and resolves each part against its own list. "1//3" gives three parts with an
    // empty middle, so uv stays -1; "1/" and "1//" are refused.
    Corner corner(std::string_view word) const {
        std::string_view parts[3];
        std::size_t partCount = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = word.find('/', start);
            // Tested before storing, so a fourth part raises an error instead of being written
            // past the array.
            if (partCount == 3)
                fail("a face corner has at most 3 parts (v/vt/vn), got '" + std::string(word) +
                     "'");
            parts[partCount++] = word.substr(
                start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (slash == std::string_view::npos)
                break;
            start = slash + 1;
        }
        Corner c;
        if (parts[0].empty())
            fail("a face corner needs a position index, got '" + std::string(word) + "'");
        c.position = index(parts[0], positions_.size(), "position");
        if (partCount > 1 && !parts[1].empty())
            c.uv = index(parts[1], uvs_.size(), "texture coordinate");
        if (partCount > 2) {
            if (parts[2].empty())
                fail("a face corner ends in '/' without a normal index: '" + std::string(word) +
                     "'");
            c.normal = index(parts[2], normals_.size(), "normal");
        }
        if (partCount == 2 && parts[1].empty())
            fail("a face corner ends in '/' without a texture coordinate index: '" +
                 std::string(word) + "'");
        return c;
    }

    // Returns the output vertex for a corner, adding it on first use. Positions, uvs, normals and
    // sourcePosition_ each grow by one entry here, so one id indexes all four. A position used
    // with two different texture coordinates becomes two vertices.
    std::uint32_t vertexFor(const Corner& c) {
        if (auto it = vertices_.find(c); it != vertices_.end())
            return it->second;
        const auto id = static_cast<std::uint32_t>(mesh_.positions.size());
        mesh_.positions.push_back(positions_[static_cast<std::size_t>(c.position)]);
        mesh_.uvs.push_back(c.uv >= 0 ? uvs_[static_cast<std::size_t>(c.uv)] : Vec2{0.0f});
        Vec3 normal{0.0f};
        if (c.normal >= 0) {
            const Vec3 given = normals_[static_cast<std::size_t>(c.normal)];
            const float length = glm::length(given);
            // A normal too short to normalise is left at zero, the mark by which
            // fillMissingNormals recognises a vertex that still needs one.
            if (length > 1e-12f)
                normal = given / length;
        }
        mesh_.normals.push_back(normal);
        sourcePosition_.push_back(static_cast<std::size_t>(c.position));
        vertices_.emplace(c, id);
        return id;
    }

    void face(const std::vector<std::string_view>& words) {
        if (words.size() < 4)
            fail("a face needs at least 3 corners, got " + std::to_string(words.size() - 1));
        std::vector<std::uint32_t> ids;
        ids.reserve(words.size() - 1);
        for (std::size_t i = 1; i < words.size(); ++i)
            ids.push_back(vertexFor(corner(words[i])));
        // Corners a, b, c, d give the triangles a b c and a c d, so n corners make n - 2
        // triangles, each in the polygon's own winding.
        for (std::size_t i = 1; i + 1 < ids.size(); ++i)
            mesh_.indices.insert(mesh_.indices.end(), {ids[0], ids[i], ids[i + 1]});
    }

    // Vertices read without a usable normal take the average of the faces around their
    // position, each weighted by its corner angle there (so how a polygon was split into
    // triangles does not tilt the result), and UV seams do not show as creases.
    void fillMissingNormals() {
        bool missing = false;
        // Exact comparison works because vertexFor stores either a normalised vector or exactly
        // zero.
        for (const Vec3& n : mesh_.normals)
            missing = missing || n == Vec3{0.0f};
        if (!missing)
            return;
        // Sums are kept per source position, not per output vertex, so vertices split by a UV seam
        // add to and read the same sum.
        std::vector<Vec3> smooth(positions_.size(), Vec3{0.0f});
        for (std::size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
            const std::uint32_t corner[3] = {mesh_.indices[t], mesh_.indices[t + 1],
                                             mesh_.indices[t + 2]};
            const Vec3 p[3] = {mesh_.positions[corner[0]], mesh_.positions[corner[1]],
                               mesh_.positions[corner[2]]};
            // The direction follows the winding. The length is twice the triangle's area and
            // serves only to normalise the vector below.
            const Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
            const float area = glm::length(face);
            // Skips triangles with no usable area, which have no direction to offer. The negated
            // test also catches NaN.
            if (!(area > 1e-20f))
                continue;
            for (int k = 0; k < 3; ++k) {
                const Vec3 a = p[(k + 1) % 3] - p[k];
                const Vec3 b = p[(k + 2) % 3] - p[k];
                const float lengths = glm::length(a) * glm::length(b);
                if (!(lengths > 0.0f))
                    continue;
                // Rounding can push the cosine slightly past 1, where acos would return NaN; the
                // clamp prevents that.
                const float angle = std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f));
                // Dividing by the length leaves a unit normal scaled by the angle. In a square
                // split in two, the first corner gets 45 + 45 degrees and the second gets 90 from
                // its single triangle, so both weigh the same.
                smooth[sourcePosition_[corner[k]]] += face * (angle / area);
            }
        }
        for (std::size_t v = 0; v < mesh_.normals.size(); ++v) {
            // Normals given in the file are kept; only the marked vertices are filled.
            if (mesh_.normals[v] != Vec3{0.0f})
                continue;
            const Vec3 sum = smooth[sourcePosition_[v]];
            const float length = glm::length(sum);
            // When the faces cancel out or none had any area, there is no direction to normalise,
            // so the vertex gets +Y.
            mesh_.normals[v] = length > 1e-20f ? sum / length : Vec3{0.0f, 1.0f, 0.0f};
        }
    }

    std::string_view text_;
    std::string file_;
    int line_ = 0;
    std::vector<Vec3> positions_;
    std::vector<Vec2> uvs_;
    std::vector<Vec3> normals_;
    std::unordered_map<Corner, std::uint32_t, CornerHash> vertices_;
    std::vector<std::size_t> sourcePosition_;  // per output vertex: its "v" index
    Mesh mesh_;
};

}  // namespace

// Checks that the path is a regular file and within the size limit before reading it into memory,
// then parses it. A directory is reported as "no such file".
Mesh ObjLoader::loadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw ObjError(name, 0, "no such file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        throw ObjError(name, 0, "cannot read the file size: " + ec.message());
    if (size > kMaxFileBytes)
        throw ObjError(name, 0,
                       "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // Binary mode keeps the bytes as stored; the parser deals with '\r' itself.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ObjError(name, 0, "cannot open the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        throw ObjError(name, 0, "cannot read the file");
    // The temporary string lives until parse returns, which is long enough because the mesh keeps
    // no views into it.
    Mesh mesh = parse(buffer.str(), name);
    // "meshes/car.obj" gives the name "car".
    mesh.name = file.stem().string();
    return mesh;
}

Mesh ObjLoader::parse(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).run();
}

}  // namespace engine
