// The wildcard matcher against a table of reachable (pattern, name) positions
// built from the rules as Windows states them: "*" takes any run of bytes, a
// "*" before "." stops at the name's last dot, "?" takes one character or
// nothing at a dot or at the end, a "." before a wildcard or at the end also
// matches the end of a name, other bytes match with ASCII letters folded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/wildcard.h"

namespace {

unsigned char Fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Bytes of the UTF-8 character at `at`: its lead and the continuation bytes that follow.
std::size_t CharBytes(std::string_view s, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    const std::size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t k = 1;
    while (k < want && at + k < s.size() && (static_cast<unsigned char>(s[at + k]) & 0xC0) == 0x80)
        ++k;
    return k;
}

bool RefMatch(std::string_view pattern, std::string_view name) {
    const std::size_t t = pattern.size(), n = name.size();
    const std::size_t lastDot = name.rfind('.') == name.npos ? n : name.rfind('.');
    // reach[i][j]: the first i pattern bytes can take the first j name bytes.
    std::vector<std::vector<bool>> reach(t + 1, std::vector<bool>(n + 1, false));
    reach[0][0] = true;
    for (std::size_t i = 0; i < t; ++i) {
        const char p = pattern[i];
        const char next = i + 1 < t ? pattern[i + 1] : '\0';
        for (std::size_t j = 0; j <= n; ++j) {
            if (!reach[i][j])
                continue;
            const bool atDotOrEnd = j == n || name[j] == '.';
            if (p == '*') {
                // Any run from here; before a "." only up to the last dot.
                const std::size_t limit = next == '.' ? std::max(j, lastDot) : n;
                for (std::size_t k = j; k <= limit; ++k)
                    reach[i + 1][k] = true;
            } else if (p == '?') {
                if (atDotOrEnd)
                    reach[i + 1][j] = true;
                else
                    reach[i + 1][j + CharBytes(name, j)] = true;
            } else if (p == '.' && (i + 1 == t || next == '*' || next == '?')) {
                if (j == n)
                    reach[i + 1][j] = true;
                else if (name[j] == '.')
                    reach[i + 1][j + 1] = true;
            } else if (j < n && Fold(static_cast<unsigned char>(name[j])) ==
                                    Fold(static_cast<unsigned char>(p))) {
                reach[i + 1][j + 1] = true;
            }
        }
    }
    return reach[t][n];
}

}  // namespace

// Input: one byte of pattern length, the pattern, then the name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t m = std::min<std::size_t>(data[0] % 24, rest.size());
    const std::string_view pattern = rest.substr(0, m);
    const std::string_view name = rest.substr(m, 64);

    const platform::WildcardPattern compiled(pattern);
    const bool wild = pattern.find_first_of("*?") != pattern.npos;
    FUZZ_CHECK(compiled.HasWildcards() == wild, "HasWildcards");
    // A name without wildcards is looked up as it is, not matched.
    if (wild) {
        FUZZ_CHECK(compiled.Matches(name) == RefMatch(pattern, name), "Matches");
        // The same pattern object again: nothing carried over from the last name.
        FUZZ_CHECK(compiled.Matches(name.substr(0, name.size() / 2)) ==
                       RefMatch(pattern, name.substr(0, name.size() / 2)),
                   "Matches, second name");
    } else {
        FUZZ_CHECK(compiled.Matches(name) == (name == pattern), "literal name");
    }
    return 0;
}
