// Writes a data table in the binary form the client's table reader takes:
//   table_bin <text table> <binary table>
// The text table is the client's text form (type line, title line, rows; '#', empty and
// tab-led lines skipped, missing trailing cells empty). The binary form is a 16-byte header
// (magic 0xDDBBCC00, fields, records, string block size), one 32-bit type per column, one
// 32-bit cell per column and row (strings as offsets into the block), then the string block.
// INT64 cells keep 32 bits there, so a value beyond 32 bits is refused.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

void Put(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty()) {
        out = 0;
        return true;
    }
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == 0 && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <text table> <binary table>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "table_bin: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 2) {
        std::fprintf(stderr, "table_bin: %s has no type and title lines\n", argv[1]);
        return 1;
    }
    std::vector<std::uint32_t> types;
    for (const std::string& name : SplitTabs(lines[0])) {
        if (name.empty()) continue;
        if (name == "INT") types.push_back(0);
        else if (name == "FLOAT") types.push_back(1);
        else if (name == "STRING") types.push_back(2);
        else if (name == "INT64") types.push_back(3);
        else {
            std::fprintf(stderr, "table_bin: %s: unknown column type \"%s\"\n", argv[1], name.c_str());
            return 1;
        }
    }
    if (types.empty()) {
        std::fprintf(stderr, "table_bin: %s: empty type line\n", argv[1]);
        return 1;
    }

    std::string block;
    std::map<std::string, std::uint32_t> offsets;  // equal texts share one place
    auto textOffset = [&](const std::string& text) {
        auto it = offsets.find(text);
        if (it != offsets.end()) return it->second;
        const std::uint32_t at = std::uint32_t(block.size());
        block += text;
        block.push_back('\0');
        offsets[text] = at;
        return at;
    };
    textOffset("");

    std::vector<std::uint32_t> cells;
    std::uint32_t records = 0;
    for (size_t n = 2; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#' || line[0] == '\t') continue;
        std::vector<std::string> pieces = SplitTabs(line);
        pieces.resize(types.size());
        for (size_t c = 0; c < types.size(); ++c) {
            const std::string& piece = pieces[c];
            long long v = 0;
            switch (types[c]) {
                case 0:
                case 3:
                    if (!ParseInt(piece, INT32_MIN, INT32_MAX, v)) {
                        std::fprintf(stderr, "table_bin: %s line %zu column %zu: \"%s\" is no 32-bit number\n",
                                     argv[1], n + 1, c, piece.c_str());
                        return 1;
                    }
                    cells.push_back(std::uint32_t(std::int32_t(v)));
                    break;
                case 1: {
                    const float f = piece.empty() ? 0.0f : std::strtof(piece.c_str(), nullptr);
                    std::uint32_t bits;
                    std::memcpy(&bits, &f, 4);
                    cells.push_back(bits);
                    break;
                }
                default:
                    cells.push_back(textOffset(piece));
                    break;
            }
        }
        ++records;
    }

    std::string out;
    Put(out, 0xDDBBCC00u);
    Put(out, std::uint32_t(types.size()));
    Put(out, records);
    Put(out, std::uint32_t(block.size()));
    for (std::uint32_t t : types) Put(out, t);
    for (std::uint32_t c : cells) Put(out, c);
    out += block;

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    if (!file.flush()) {
        std::fprintf(stderr, "table_bin: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
