// Placeholder art from recipes: every *.recipe file of a folder lists pictures by path, size,
// colours and an optional label; pictures of their own become PNG files, frames are packed into
// an atlas (a PNG and a property list the sprite-frame cache reads).
//
//   gen_art <recipe folder> <output folder>
//
// Recipe lines ('#' starts a comment):
//   pic   <path> <width> <height> <fill> [<border>] [label text ...]
//   frame <atlas> <frame name> <width> <height> <fill> [<border>] [label text ...]
//   sheet <atlas> <prefix> <count> <width> <height> <fill> [<border>] [label text ...]
//   tiles <map name> <columns> <rows> <fill> [<border>]
//   numbers <atlas> <first char> <last char> <cell width> <cell height> <fill> [<ink>]
//   sound <path> <frequency Hz> <milliseconds>
//   text  <path> <x> <y> <width> <height> <ink> <label text ...>
// Colours are #RRGGBB or #RRGGBBAA, or "none". <atlas> is a path without extension: the frames
// go into <atlas>.png and <atlas>.plist. Labels are UTF-8 and may hold spaces. A picture whose
// path ends in ".jpg" is written as JPEG.
// A sheet holds the frames <prefix>_<direction><i>.png, i = 0 .. count-1, for each of the five
// drawn directions (the other three are these mirrored). Tiles are the 256-pixel ground pictures
// map/<name>/<name>_<row>_<column>.jpg (four digits each), each showing its row and column.
// Numbers are a label atlas: <atlas>.png with one cell per character from first to last, and
// <atlas>.plist naming the texture, the cell size and the first character. A sound is a short
// sine beep, 16-bit mono WAV. A text line writes one more label into a picture of its own made by
// a pic line (of any recipe): left-aligned in the box at (x, y) from the picture's top left
// corner, at the largest size that fits the box; a panel names its fields this way.
// The pictures and sheet frames made also go into the resource index of the output folder
// ("imageinfo.txt", "plistinfo.txt"), so the client knows their sizes before decoding them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

struct Colour {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    bool none = true;
};

struct Picture {
    std::string atlas;  // empty for a picture of its own
    std::string path;   // file path, or frame name inside the atlas
    int w = 0, h = 0;
    Colour fill, border;
    std::string label;
    std::string where;  // recipe file and line, for messages
};

bool ParseColour(const std::string& text, Colour& out) {
    if (text == "none") {
        out = Colour();
        return true;
    }
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!isxdigit((unsigned char)text[i])) return false;
    unsigned long v = strtoul(text.c_str() + 1, nullptr, 16);
    if (text.size() == 7) v = (v << 8) | 0xFF;
    out.r = (Uint8)(v >> 24);
    out.g = (Uint8)(v >> 16);
    out.b = (Uint8)(v >> 8);
    out.a = (Uint8)v;
    out.none = false;
    return true;
}

bool MakeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

std::string DirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Reads the rest of a stream as the label (spaces kept, leading ones dropped).
std::string RestOf(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : rest.substr(start);
}

struct NumberAtlas {
    std::string atlas;
    char first = '0', last = '9';
    int w = 0, h = 0;
    Colour fill, ink;
    std::string where;
};

struct Sound {
    std::string path;
    int hz = 0, ms = 0;
    std::string where;
};

struct Caption {
    std::string path;
    int x = 0, y = 0, w = 0, h = 0;
    Colour ink;
    std::string label;
    std::string where;
};

struct Recipe {
    std::vector<Picture> pictures;
    std::vector<NumberAtlas> numbers;
    std::vector<Sound> sounds;
    std::vector<Caption> captions;
};

// The drawn directions of sheets, in facing order up to down; the rest are mirrored.
const char* const kDirections[5] = {"up", "right_up", "right", "right_down", "down"};
const char* const kArrows[5] = {"\u2191", "\u2197", "\u2192", "\u2198", "\u2193"};

bool ValidSize(int w, int h) { return w > 0 && h > 0 && w <= 4096 && h <= 4096; }

// Reads "<fill> [<border>] [label]" into p.
bool ReadLook(std::istringstream& words, Picture& p) {
    std::string fill, next;
    if (!(words >> fill) || !ParseColour(fill, p.fill)) return false;
    std::streampos mark = words.tellg();
    if (words >> next && (next[0] == '#' || next == "none") && ParseColour(next, p.border)) {
        p.label = RestOf(words);
    } else {
        words.clear();
        words.seekg(mark);
        p.label = RestOf(words);
    }
    return true;
}

std::string Digits4(int n) {
    char text[16];
    snprintf(text, sizeof(text), "%04d", n);
    return text;
}

bool ReadLine(const std::string& kind, std::istringstream& words, const std::string& where, Recipe& out) {
    Picture p;
    p.where = where;
    if (kind == "pic" || kind == "frame") {
        if (kind == "frame" && !(words >> p.atlas)) return false;
        if (!(words >> p.path >> p.w >> p.h) || !ValidSize(p.w, p.h) || !ReadLook(words, p)) return false;
        out.pictures.push_back(p);
        return true;
    }
    if (kind == "sheet") {
        std::string prefix;
        int count = 0;
        if (!(words >> p.atlas >> prefix >> count >> p.w >> p.h) || count <= 0 || count > 64 ||
            !ValidSize(p.w, p.h) || !ReadLook(words, p))
            return false;
        const std::string label = p.label;
        for (int d = 0; d < 5; ++d) {
            for (int i = 0; i < count; ++i) {
                Picture f = p;
                f.path = prefix + "_" + kDirections[d] + std::to_string(i) + ".png";
                f.label = (label.empty() ? std::string() : label + " ") + kArrows[d] + std::to_string(i);
                out.pictures.push_back(f);
            }
        }
        return true;
    }
    if (kind == "tiles") {
        std::string name;
        int columns = 0, rows = 0;
        if (!(words >> name >> columns >> rows) || columns <= 0 || rows <= 0 || columns > 100 || rows > 100 ||
            !ReadLook(words, p))
            return false;
        p.w = p.h = 256;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                Picture t = p;
                t.path = "map/" + name + "/" + name + "_" + Digits4(r) + "_" + Digits4(c) + ".jpg";
                t.label = "r" + std::to_string(r) + " c" + std::to_string(c);
                out.pictures.push_back(t);
            }
        }
        return true;
    }
    if (kind == "numbers") {
        NumberAtlas n;
        n.where = where;
        std::string first, last, fill, ink = "#FFFFFFFF";
        if (!(words >> n.atlas >> first >> last >> n.w >> n.h >> fill) || first.size() != 1 || last.size() != 1 ||
            first[0] > last[0] || !ValidSize(n.w, n.h) || !ParseColour(fill, n.fill))
            return false;
        words >> ink;
        if (!ParseColour(ink, n.ink)) return false;
        n.first = first[0];
        n.last = last[0];
        out.numbers.push_back(n);
        return true;
    }
    if (kind == "text") {
        Caption c;
        c.where = where;
        std::string ink;
        if (!(words >> c.path >> c.x >> c.y >> c.w >> c.h >> ink) || c.x < 0 || c.y < 0 || !ValidSize(c.w, c.h) ||
            !ParseColour(ink, c.ink) || c.ink.none)
            return false;
        c.label = RestOf(words);
        if (c.label.empty()) return false;
        out.captions.push_back(c);
        return true;
    }
    if (kind == "sound") {
        Sound snd;
        snd.where = where;
        if (!(words >> snd.path >> snd.hz >> snd.ms) || snd.hz <= 0 || snd.hz > 20000 || snd.ms <= 0 ||
            snd.ms > 10000)
            return false;
        out.sounds.push_back(snd);
        return true;
    }
    return false;
}

bool ReadRecipe(const std::string& file, Recipe& out) {
    std::ifstream in(file);
    if (!in) {
        fprintf(stderr, "gen_art: cannot read %s\n", file.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        const std::string where = file + ":" + std::to_string(number);
        if (!ReadLine(kind, words, where, out)) {
            fprintf(stderr, "gen_art: %s: bad line: %s\n", where.c_str(), line.c_str());
            ok = false;
        }
    }
    return ok;
}

SDL_Surface* Draw(const Picture& p, TTF_Font* font) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    if (!p.fill.none)
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, p.fill.r, p.fill.g, p.fill.b, p.fill.a));
    if (!p.border.none && p.w > 2 && p.h > 2) {
        Uint32 c = SDL_MapRGBA(s->format, p.border.r, p.border.g, p.border.b, p.border.a);
        SDL_Rect edges[4] = {{0, 0, p.w, 1}, {0, p.h - 1, p.w, 1}, {0, 0, 1, p.h}, {p.w - 1, 0, 1, p.h}};
        for (SDL_Rect& e : edges) SDL_FillRect(s, &e, c);
    }
    if (!p.label.empty() && font) {
        // The largest size that fits, from the picture's height down.
        int size = std::max(6, p.h * 6 / 10);
        SDL_Surface* text = nullptr;
        for (; size >= 6; size -= 2) {
            TTF_SetFontSize(font, size);
            int tw = 0, th = 0;
            if (TTF_SizeUTF8(font, p.label.c_str(), &tw, &th) == 0 && tw <= p.w - 2 && th <= p.h) break;
        }
        SDL_Color ink = {255, 255, 255, 255};
        if (!p.border.none) ink = {p.border.r, p.border.g, p.border.b, 255};
        text = TTF_RenderUTF8_Blended(font, p.label.c_str(), ink);
        if (text) {
            SDL_Rect at = {(p.w - text->w) / 2, (p.h - text->h) / 2, text->w, text->h};
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(text, nullptr, s, &at);
            SDL_FreeSurface(text);
        }
    }
    return s;
}

// The text lines of a picture, each at the largest size that fits its box; false when one lies
// outside the picture.
bool DrawCaptions(SDL_Surface* s, const std::vector<const Caption*>& captions, TTF_Font* font) {
    bool ok = true;
    for (const Caption* c : captions) {
        if (c->x + c->w > s->w || c->y + c->h > s->h) {
            fprintf(stderr, "gen_art: %s: the text box lies outside %s\n", c->where.c_str(), c->path.c_str());
            ok = false;
            continue;
        }
        if (!font) continue;
        int size = std::max(6, c->h * 7 / 10);
        for (; size > 6; size -= 1) {
            TTF_SetFontSize(font, size);
            int tw = 0, th = 0;
            if (TTF_SizeUTF8(font, c->label.c_str(), &tw, &th) == 0 && tw <= c->w && th <= c->h) break;
        }
        TTF_SetFontSize(font, size);
        SDL_Color ink = {c->ink.r, c->ink.g, c->ink.b, c->ink.a};
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, c->label.c_str(), ink);
        if (!text) continue;
        SDL_Rect at = {c->x, c->y + (c->h - text->h) / 2, std::min(text->w, c->w), text->h};
        SDL_Rect from = {0, 0, at.w, text->h};
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(text, &from, s, &at);
        SDL_FreeSurface(text);
    }
    return ok;
}

bool Save(SDL_Surface* s, const std::string& file) {
    if (!MakeDirs(DirOf(file))) {
        fprintf(stderr, "gen_art: cannot make the folder of %s\n", file.c_str());
        return false;
    }
    const bool jpeg = file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
    if ((jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str())) != 0) {
        fprintf(stderr, "gen_art: cannot write %s: %s\n", file.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// Lines of the resource index ("imageinfo.txt", "plistinfo.txt") for what was made.
struct Index {
    std::vector<std::string> images, frames;

    void AddImage(const std::string& path, int w, int h, bool alpha) {
        images.push_back(path + "\t" + std::to_string(w) + "\t" + std::to_string(h) + "\t8\t" + (alpha ? "1" : "0") +
                         "\t0\t1122334455667788\n");
    }
    bool Write(const std::string& out) const {
        std::ofstream image(out + "/imageinfo.txt", std::ios::binary), plist(out + "/plistinfo.txt", std::ios::binary);
        for (const std::string& line : images) image << line;
        for (const std::string& line : frames) plist << line;
        if (!image || !plist) {
            fprintf(stderr, "gen_art: cannot write the resource index in %s\n", out.c_str());
            return false;
        }
        return true;
    }
};

// Packs an atlas's frames in rows and writes its PNG and property list.
bool WriteAtlas(const std::string& out, const std::string& atlas, const std::vector<const Picture*>& frames,
                TTF_Font* font, Index& index) {
    const int kMaxWidth = 1024;
    std::vector<SDL_Rect> places;
    int x = 0, y = 0, rowH = 0, width = 0;
    for (const Picture* p : frames) {
        if (x > 0 && x + p->w > kMaxWidth) {
            x = 0;
            y += rowH + 2;
            rowH = 0;
        }
        places.push_back({x, y, p->w, p->h});
        x += p->w + 2;
        rowH = std::max(rowH, p->h);
        width = std::max(width, x);
    }
    int height = y + rowH;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    std::string base = atlas.substr(atlas.find_last_of('/') + 1);
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
          << "    <key>frames</key>\n    <dict>\n";
    bool ok = true;
    for (size_t i = 0; i < frames.size(); ++i) {
        SDL_Surface* pic = Draw(*frames[i], font);
        if (!pic) {
            ok = false;
            continue;
        }
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(pic, nullptr, sheet, &places[i]);
        SDL_FreeSurface(pic);
        const SDL_Rect& r = places[i];
        plist << "        <key>" << frames[i]->path << "</key>\n        <dict>\n"
              << "            <key>frame</key><string>{{" << r.x << "," << r.y << "},{" << r.w << "," << r.h
              << "}}</string>\n"
              << "            <key>offset</key><string>{0,0}</string>\n"
              << "            <key>rotated</key><false/>\n"
              << "            <key>sourceSize</key><string>{" << r.w << "," << r.h << "}</string>\n"
              << "        </dict>\n";
        index.frames.push_back(atlas + ".plist\t" + atlas + ".png\t" + frames[i]->path + "\t" + std::to_string(r.x) +
                               "\t" + std::to_string(r.y) + "\t" + std::to_string(r.w) + "\t" +
                               std::to_string(r.h) + "\t0\t0\t" + std::to_string(r.w) + "\t" +
                               std::to_string(r.h) + "\n");
    }
    index.AddImage(atlas + ".png", std::max(1, width), std::max(1, height), true);
    plist << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
          << "        <key>format</key><integer>2</integer>\n"
          << "        <key>size</key><string>{" << width << "," << height << "}</string>\n"
          << "        <key>textureFileName</key><string>" << base << ".png</string>\n"
          << "    </dict>\n</dict>\n</plist>\n";
    ok = Save(sheet, out + "/" + atlas + ".png") && ok;
    SDL_FreeSurface(sheet);
    std::ofstream f(out + "/" + atlas + ".plist");
    f << plist.str();
    if (!f) {
        fprintf(stderr, "gen_art: cannot write %s.plist\n", atlas.c_str());
        return false;
    }
    return ok;
}

// One cell per character, the character drawn in it; the property list is what a label atlas reads.
bool WriteNumbers(const std::string& out, const NumberAtlas& n, TTF_Font* font, Index& index) {
    const int cells = n.last - n.first + 1;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, n.w * cells, n.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    for (int i = 0; i < cells; ++i) {
        Picture cell;
        cell.w = n.w;
        cell.h = n.h;
        cell.fill = n.fill;
        cell.border = n.ink;
        cell.label = std::string(1, (char)(n.first + i));
        SDL_Surface* pic = Draw(cell, font);
        if (!pic) continue;
        SDL_Rect at = {i * n.w, 0, n.w, n.h};
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(pic, nullptr, sheet, &at);
        SDL_FreeSurface(pic);
    }
    bool ok = Save(sheet, out + "/" + n.atlas + ".png");
    index.AddImage(n.atlas + ".png", sheet->w, sheet->h, true);
    SDL_FreeSurface(sheet);
    std::string base = n.atlas.substr(n.atlas.find_last_of('/') + 1);
    std::ofstream f(out + "/" + n.atlas + ".plist");
    f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
      << "    <key>version</key><integer>1</integer>\n"
      << "    <key>textureFilename</key><string>" << base << ".png</string>\n"
      << "    <key>itemWidth</key><integer>" << n.w << "</integer>\n"
      << "    <key>itemHeight</key><integer>" << n.h << "</integer>\n"
      << "    <key>firstChar</key><integer>" << (int)(unsigned char)n.first << "</integer>\n"
      << "</dict>\n</plist>\n";
    if (!f) {
        fprintf(stderr, "gen_art: cannot write %s.plist\n", n.atlas.c_str());
        return false;
    }
    return ok;
}

void PutLE(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back((char)((v >> (8 * i)) & 0xFF));
}

// A sine beep with short fades so it does not click.
bool WriteSound(const std::string& out, const Sound& snd) {
    const int rate = 22050;
    const int samples = (int)((long long)rate * snd.ms / 1000);
    const int fade = std::min(samples / 2, rate / 100);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        double gain = 0.4;
        if (fade > 0 && i < fade) gain *= (double)i / fade;
        if (fade > 0 && samples - 1 - i < fade) gain *= (double)(samples - 1 - i) / fade;
        const double v = gain * std::sin(2.0 * M_PI * snd.hz * i / rate);
        PutLE(data, (std::uint32_t)(std::int16_t)std::lround(v * 32767.0) & 0xFFFF, 2);
    }
    std::string wav = "RIFF";
    PutLE(wav, 36 + (std::uint32_t)data.size(), 4);
    wav += "WAVEfmt ";
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2);  // PCM
    PutLE(wav, 1, 2);  // mono
    PutLE(wav, rate, 4);
    PutLE(wav, rate * 2, 4);
    PutLE(wav, 2, 2);
    PutLE(wav, 16, 2);
    wav += "data";
    PutLE(wav, (std::uint32_t)data.size(), 4);
    wav += data;
    const std::string file = out + "/" + snd.path;
    if (!MakeDirs(DirOf(file))) return false;
    std::ofstream f(file, std::ios::binary);
    f << wav;
    if (!f) {
        fprintf(stderr, "gen_art: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: gen_art <recipe folder> <output folder>\n");
        return 2;
    }
    std::string recipes = argv[1], out = argv[2];
    std::vector<std::string> files;
    if (DIR* d = opendir(recipes.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name.size() > 7 && name.compare(name.size() - 7, 7, ".recipe") == 0)
                files.push_back(recipes + "/" + name);
        }
        closedir(d);
    }
    if (files.empty()) {
        fprintf(stderr, "gen_art: no .recipe files in %s\n", recipes.c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    Recipe recipe;
    bool ok = true;
    for (const std::string& f : files) ok = ReadRecipe(f, recipe) && ok;
    const std::vector<Picture>& pictures = recipe.pictures;

    if (TTF_Init() != 0) {
        fprintf(stderr, "gen_art: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(kFont, 12);
    if (!font) fprintf(stderr, "gen_art: no label font (%s); pictures get no labels\n", kFont);

    std::map<std::string, std::vector<const Caption*>> captions;
    for (const Caption& c : recipe.captions) captions[c.path].push_back(&c);

    Index index;
    std::map<std::string, std::vector<const Picture*>> atlases;
    std::map<std::string, std::string> seen;
    for (const Picture& p : pictures) {
        std::string key = p.atlas + "|" + p.path;
        if (seen.count(key)) {
            fprintf(stderr, "gen_art: %s: %s already made at %s\n", p.where.c_str(), p.path.c_str(),
                    seen[key].c_str());
            ok = false;
            continue;
        }
        seen[key] = p.where;
        if (!p.atlas.empty()) {
            atlases[p.atlas].push_back(&p);
            continue;
        }
        SDL_Surface* s = Draw(p, font);
        auto named = captions.find(p.path);
        if (s && named != captions.end()) {
            ok = DrawCaptions(s, named->second, font) && ok;
            captions.erase(named);
        }
        if (!s || !Save(s, out + "/" + p.path)) ok = false;
        if (s) SDL_FreeSurface(s);
        // Map tiles are not indexed: the client knows their size from their path.
        if (p.path.compare(0, 4, "map/") != 0) index.AddImage(p.path, p.w, p.h, p.path.find(".jpg") == std::string::npos);
    }
    for (const auto& kv : captions) {
        fprintf(stderr, "gen_art: %s: no picture of its own named %s\n", kv.second.front()->where.c_str(),
                kv.first.c_str());
        ok = false;
    }
    for (auto& kv : atlases) ok = WriteAtlas(out, kv.first, kv.second, font, index) && ok;
    for (const NumberAtlas& n : recipe.numbers) ok = WriteNumbers(out, n, font, index) && ok;
    for (const Sound& snd : recipe.sounds) ok = WriteSound(out, snd) && ok;
    ok = index.Write(out) && ok;
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    printf("gen_art: %zu pictures from %zu recipe files into %s\n", pictures.size(), files.size(),
           out.c_str());
    return ok ? 0 : 1;
}
