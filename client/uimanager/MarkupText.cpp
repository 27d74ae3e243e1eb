#include "MarkupText.h"

namespace {

// One character: its inert form where it would open or break markup.
const char* InertForm(char c, char next) {
    switch (c) {
        case '{': return "\xEF\xBD\x9B";
        case '}': return "\xEF\xBD\x9D";
        case '[': return "\xEF\xBC\xBB";
        case ']': return "\xEF\xBC\xBD";
        case '#': return "\xEF\xBC\x83";
        case '&': return "\xEF\xBC\x86";
        case '|': return "\xEF\xBD\x9C";
        case '>': return "\xEF\xBC\x9E";
        case '^': return "\xEF\xBC\xBE";
        // These two open markup only before "(" and before "@" or "M".
        case '<': return next == '(' ? "\xEF\xBC\x9C" : nullptr;
        case '/': return next == '@' || next == 'M' ? "\xEF\xBC\x8F" : nullptr;
        default: return nullptr;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string EscapeMarkup(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (const char* inert = InertForm(value[i], i + 1 < value.size() ? value[i + 1] : '\0'))
            out += inert;
        else
            out += value[i];
    }
    return out;
}

std::string KeepColourRuns(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    int open = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' && i + 3 < text.size() && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) && IsDigit(text[i + 3])) {
            out.append(text, i, 4);
            i += 3;
            ++open;
        } else if (c == '}' && open > 0) {
            out += c;
            --open;
        } else if (const char* inert = InertForm(c, i + 1 < text.size() ? text[i + 1] : '\0')) {
            out += inert;
        } else {
            out += c;
        }
    }
    out.append((size_t)open, '}');
    return out;
}
