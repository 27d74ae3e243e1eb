// Checks of the content sources (assets/) and of the resource tree built from them. Every
// check returns its findings as lines, one per fault, so a test can show them all at once and
// a fixture can show that a fault is found.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

// One column of a table's schema: "column<TAB>type<TAB>meaning[<TAB>flags]"; flags, space-
// separated: "pic" (the cell names a picture or atlas of the tree), "unique" (no two rows share
// the value), "callback" (the cell names a message-box callback; empty means none).
struct Column {
    int index = 0;
    std::string type;
    std::string meaning;
    bool pic = false, unique = false, callback = false;
};

// Reads a schema text; faults (bad lines, columns out of order, unknown types or flags) go to
// problems.
std::vector<Column> ParseSchema(const std::string& text, const std::string& name, std::vector<std::string>& problems);

// Files below dir (recursive) whose names end with suffix, as paths relative to dir, sorted.
std::vector<std::string> FilesBelow(const std::string& dir, const std::string& suffix);
std::string ReadFile(const std::string& path);
// The tab-separated cells of each line of a file; with skipComments, empty lines and lines
// starting with '#' are left out.
std::vector<std::vector<std::string>> TabCells(const std::string& path, bool skipComments);

// The pictures a resource tree offers: its files (relative paths) and the frame names of its
// property lists.
class PictureSet {
public:
    explicit PictureSet(const std::string& root);
    bool Has(const std::string& name) const;
    // As a form's control finds it: a picture the toolkit reads as an atlas frame must be a frame
    // of the atlas of its folder ("ArtRes/x/y.png" in "ArtRes/x.plist"), any other a file.
    bool HasForForm(const std::string& name) const;

private:
    bool IsFile(const std::string& name) const;

    std::string m_root;
    std::set<std::string> m_frames;
    std::map<std::string, std::set<std::string>> m_atlasFrames;  // atlas path without ".plist"
};

// The picture names an XML text's attributes give (pic, piclight, spic, progresspath, the
// slider and scroll-bar pictures, the text cursor).
std::vector<std::string> PicturesOfXml(const std::string& text);

// The faults of one built table against its schema: not readable, narrower than the schema,
// column types that differ, repeated values in "unique" columns, missing pictures in "pic"
// columns, callback names that are not in the callback table.
std::vector<std::string> CheckTable(const std::string& name, const std::string& tableBytes,
                                    const std::vector<Column>& schema, const PictureSet& pictures);

}  // namespace content
