/*
 * Resolves a content path in two passes. The first works on the text alone and refuses empty,
 * rooted or climbing paths before the file system is asked anything. The second follows links and
 * repeats the containment test on the real locations. Every refusal goes through one lambda, which
 * fills `problem` only if the caller passed one.
 */
#include "engine/render/ContentPath.h"

#include <system_error>

namespace engine {

namespace {

bool startsWithParentStep(const std::filesystem::path& path) {
    // Compares a whole path component, so "../a" matches but a folder named "..a" does not.
    return !path.empty() && *path.begin() == "..";
}

}  // namespace

std::optional<std::filesystem::path> ContentPath::resolve(
    const std::filesystem::path& contentFolder, std::string_view relative, std::string* problem) {
    auto refuse = [&](const std::string& why) -> std::optional<std::filesystem::path> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const std::string quoted = "'" + std::string(relative) + "'";
    if (relative.empty())
        return refuse("the path is empty");
    // System calls end a path at the first NUL, so the file opened could differ from the one
    // checked.
    if (relative.find('\0') != std::string_view::npos)
        return refuse("the path " + quoted + " contains a NUL character");
    if (contentFolder.empty())
        return refuse("there is no content folder to find " + quoted + " in");
    const std::filesystem::path written{std::string(relative)};
    if (written.has_root_path())
        return refuse("the path " + quoted + " must be relative to the content folder");
    const std::filesystem::path normal = written.lexically_normal();
    // Normalising first exposes hidden climbs: "a/../../b" becomes "../b", while "a/../b" becomes
    // "b" and passes. "a/.." becomes ".", the folder itself, which is not a file.
    if (normal.empty() || normal == "." || startsWithParentStep(normal))
        return refuse("the path " + quoted + " leads outside the content folder");

    const std::filesystem::path file = contentFolder / normal;
    // Links inside the folder may point anywhere; follow them and check again.
    std::error_code ec;
    // The root is resolved too, since it may itself be reached through a link. weakly_canonical
    // accepts a missing tail, so success does not mean that the file exists.
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(contentFolder, ec);
    if (ec)
        return refuse("cannot resolve the content folder " + contentFolder.string() + ": " +
                      ec.message());
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec)
        return refuse("cannot resolve " + quoted + ": " + ec.message());
    const std::filesystem::path inside = realFile.lexically_relative(realRoot);
    if (inside.empty() || inside == "." || startsWithParentStep(inside))
        return refuse("the path " + quoted + " leads outside the content folder");
    return realFile;
}

}  // namespace engine
