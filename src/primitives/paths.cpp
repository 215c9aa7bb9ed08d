/*
 * Builds folder paths with one separator before a name, finding a trailing "\" by whole character
 * so that a 0x5C trail byte is not taken for one.
 */
#include "paths.h"

namespace prim {

bool EndsWithSeparator(std::string_view path) {
    // Characters can only be told apart from the start.
    std::size_t at = 0, last = std::string_view::npos;
    while (at < path.size()) {
        last = at;
        at += CharacterLength(path, at);
    }
    // A lone lead byte at the end makes `at` pass the size, so the result is false.
    return last != std::string_view::npos && at == path.size() && path[last] == '\\' &&
           last + 1 == path.size();
}

Text WithSeparator(std::string_view folder) {
    Text out(folder);
    if (!EndsWithSeparator(folder))
        out += '\\';
    return out;
}

Text JoinPath(std::string_view folder, std::string_view name) {
    Text out = WithSeparator(folder);
    out.append(name);
    return out;
}

}  // namespace prim
