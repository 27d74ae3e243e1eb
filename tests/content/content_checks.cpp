#include "content_checks.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

#include "core/DBCFile.h"
#include "ui/UIObject.h"
#include "uimanager/UICallBack.h"

namespace content {

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, sep)) out.push_back(piece);
    if (!text.empty() && text.back() == sep) out.push_back("");
    return out;
}

void Walk(const std::string& root, const std::string& rel, const std::string& suffix, std::vector<std::string>& out) {
    DIR* dir = opendir((root + "/" + rel).c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = rel.empty() ? name : rel + "/" + name;
        struct stat st;
        if (stat((root + "/" + path).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            Walk(root, path, suffix, out);
        else if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(path);
    }
    closedir(dir);
}

std::string TypeName(int type) {
    switch (type) {
        case DBC::T_INT: return "INT";
        case DBC::T_FLOAT: return "FLOAT";
        case DBC::T_STRING: return "STRING";
        case DBC::T_INT64: return "INT64";
    }
    return "?";
}

std::string CellText(const DBC::FIELD& cell, int type) {
    switch (type) {
        case DBC::T_INT: return std::to_string(cell.iValue);
        case DBC::T_FLOAT: return std::to_string(cell.fValue);
        case DBC::T_STRING: return cell.pString ? cell.pString : "";
        case DBC::T_INT64: return cell.pInt64 ? std::to_string(*cell.pInt64) : "";
    }
    return "";
}

bool IsCallbackName(const std::string& name) {
    for (const UICallBackEntry& entry : g_UICallBackFunArray)
        if (!entry.name.empty() && entry.name == name) return true;
    return false;
}

}  // namespace

std::vector<Column> ParseSchema(const std::string& text, const std::string& name, std::vector<std::string>& problems) {
    std::vector<Column> columns;
    int lineNo = 0;
    for (std::string line : Split(text, '\n')) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = name + " line " + std::to_string(lineNo);
        std::vector<std::string> cells = Split(line, '\t');
        if (cells.size() < 3 || cells.size() > 4) {
            problems.push_back(where + ": not \"column, type, meaning[, flags]\"");
            continue;
        }
        Column c;
        c.index = std::atoi(cells[0].c_str());
        c.type = cells[1];
        c.meaning = cells[2];
        if (cells[0] != std::to_string(c.index) || c.index != (int)columns.size())
            problems.push_back(where + ": column \"" + cells[0] + "\" where " + std::to_string(columns.size()) +
                               " comes next");
        if (c.type != "INT" && c.type != "FLOAT" && c.type != "STRING" && c.type != "INT64")
            problems.push_back(where + ": unknown type \"" + c.type + "\"");
        if (c.meaning.empty()) problems.push_back(where + ": column without a meaning");
        if (cells.size() == 4) {
            for (const std::string& flag : Split(cells[3], ' ')) {
                if (flag == "pic") c.pic = true;
                else if (flag == "unique") c.unique = true;
                else if (flag == "callback") c.callback = true;
                else if (!flag.empty()) problems.push_back(where + ": unknown flag \"" + flag + "\"");
            }
            if ((c.pic || c.callback) && c.type != "STRING")
                problems.push_back(where + ": a picture or callback column must be STRING");
        }
        columns.push_back(c);
    }
    if (columns.empty()) problems.push_back(name + ": no columns");
    return columns;
}

std::vector<std::string> FilesBelow(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    Walk(dir, "", suffix, out);
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::vector<std::string>> TabCells(const std::string& path, bool skipComments) {
    std::vector<std::vector<std::string>> out;
    const std::string text = ReadFile(path);
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (skipComments && (line.empty() || line[0] == '#')) continue;
        std::vector<std::string> cells;
        for (size_t a = 0, b;; a = b + 1) {
            b = line.find('\t', a);
            cells.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
        }
        out.push_back(cells);
    }
    return out;
}

PictureSet::PictureSet(const std::string& root) : m_root(root) {
    static const std::regex key("<key>([^<]+)</key>\\s*<dict>");
    for (const std::string& plist : FilesBelow(root, ".plist")) {
        const std::string text = ReadFile(root + "/" + plist);
        const std::string atlas = plist.substr(0, plist.size() - 6);
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
            if ((*it)[1] != "frames" && (*it)[1] != "metadata") {
                m_frames.insert((*it)[1]);
                m_atlasFrames[atlas].insert((*it)[1]);
            }
    }
}

bool PictureSet::Has(const std::string& name) const { return m_frames.count(name) || IsFile(name); }

bool PictureSet::HasForForm(const std::string& name) const {
    if (!CUIObject::IsWholdRes(name)) return IsFile(name);
    const size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return false;
    auto atlas = m_atlasFrames.find(name.substr(0, slash));
    return atlas != m_atlasFrames.end() && atlas->second.count(name);
}

bool PictureSet::IsFile(const std::string& name) const {
    struct stat st;
    return name.find("..") == std::string::npos && stat((m_root + "/" + name).c_str(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

std::vector<std::string> PicturesOfXml(const std::string& text) {
    static const std::regex attr(
        "\\s(pic|piclight|spic|progresspath|sliderbg|silderprogress|sliderthum|scrollbarH|scrollbarV|textCursor)"
        "\\s*=\\s*\"([^\"]*)\"");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), attr), end; it != end; ++it)
        if ((*it)[2].length() > 0) out.push_back((*it)[2]);
    return out;
}

std::vector<std::string> CheckTable(const std::string& name, const std::string& tableBytes,
                                    const std::vector<Column>& schema, const PictureSet& pictures) {
    std::vector<std::string> problems;
    std::string bytes = tableBytes;
    bytes.push_back('\0');  // the reader's text form wants its closing zero
    DBC::DBCFile table(0);
    if (!table.OpenFromMemory(bytes.data(), bytes.data() + bytes.size(), name.c_str())) {
        problems.push_back(name + ": the table reader refuses it");
        return problems;
    }
    if (table.GetFieldsNum() < (int)schema.size()) {
        problems.push_back(name + ": " + std::to_string(table.GetFieldsNum()) + " columns, its schema has " +
                           std::to_string(schema.size()));
        return problems;
    }
    for (const Column& c : schema) {
        const int type = table.GetFieldType(c.index);
        if (TypeName(type) != c.type)
            problems.push_back(name + " column " + std::to_string(c.index) + ": " + TypeName(type) +
                               ", its schema says " + c.type);
    }
    if (!problems.empty()) return problems;
    for (const Column& c : schema) {
        const int type = table.GetFieldType(c.index);
        std::map<std::string, int> seen;
        for (int r = 0; r < table.GetRecordsNum(); ++r) {
            const DBC::FIELD* cell = table.Search_Posistion(r, c.index);
            if (!cell) continue;
            const std::string value = CellText(*cell, type);
            const std::string where = name + " row " + std::to_string(r) + " column " + std::to_string(c.index);
            if (c.unique && !seen.emplace(value, r).second)
                problems.push_back(where + ": \"" + value + "\" repeats row " + std::to_string(seen[value]));
            if (c.pic && !value.empty() && !pictures.Has(value))
                problems.push_back(where + ": picture \"" + value + "\" is not in the tree");
            if (c.callback && !value.empty() && !IsCallbackName(value))
                problems.push_back(where + ": no callback is named \"" + value + "\"");
        }
    }
    return problems;
}

}  // namespace content
