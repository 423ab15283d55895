#include "Extensions/StringExtensions.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace Extensions {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One number in the invariant culture ("C" locale, whatever the process locale is); surrounding
// white space is allowed, nothing else. Overflow gives infinity and underflow zero, as a float
// parse does.
float ParseInvariantFloat(const std::string& piece) {
    static const locale_t invariant = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    size_t begin = 0, end = piece.size();
    while (begin < end && IsSpace(piece[begin]))
        ++begin;
    while (end > begin && IsSpace(piece[end - 1]))
        --end;
    std::string number = piece.substr(begin, end - begin);
    // strtof would read hexadecimal floats too; the invariant culture does not.
    if (number.empty() || number.find_first_of("xX") != std::string::npos)
        throw FormatException("Not a number: '" + piece + "'");
    char* stop = nullptr;
    float value = strtof_l(number.c_str(), &stop, invariant);
    if (stop != number.c_str() + number.size()) throw FormatException("Not a number: '" + piece + "'");
    return value;
}

} // namespace

glm::vec3 StringExtensions::ToVector3(const std::string& text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != '(' && c != ')') cleaned += c;

    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = cleaned.find(',', start);
        pieces.push_back(
            cleaned.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieces.size() < 3)
        throw std::out_of_range("A vector needs three comma-separated numbers, got '" + text + "'");
    return {ParseInvariantFloat(pieces.at(0)), ParseInvariantFloat(pieces.at(1)),
            ParseInvariantFloat(pieces.at(2))};
}

} // namespace Extensions
