// Placeholder art from recipes: every *.recipe file of a folder lists pictures by path, size,
// colours and an optional label; pictures of their own become PNG files, frames are packed into
// an atlas (a PNG and a property list the sprite-frame cache reads).
//
//   gen_art <recipe folder> <output folder>
//
// Recipe lines ('#' starts a comment):
//   pic   <path> <width> <height> <fill> [<border>] [label text ...]
//   frame <atlas> <frame name> <width> <height> <fill> [<border>] [label text ...]
// Colours are #RRGGBB or #RRGGBBAA, or "none". <atlas> is a path without extension: the frames
// go into <atlas>.png and <atlas>.plist. Labels are UTF-8 and may hold spaces.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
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

bool ReadRecipe(const std::string& file, std::vector<Picture>& out) {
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
        Picture p;
        p.where = file + ":" + std::to_string(number);
        if (kind == "frame") words >> p.atlas;
        std::string fill, next;
        if ((kind != "pic" && kind != "frame") || !(words >> p.path >> p.w >> p.h >> fill) || p.w <= 0 ||
            p.h <= 0 || p.w > 4096 || p.h > 4096 || !ParseColour(fill, p.fill)) {
            fprintf(stderr, "gen_art: %s: bad line: %s\n", p.where.c_str(), line.c_str());
            ok = false;
            continue;
        }
        std::streampos mark = words.tellg();
        if (words >> next && (next[0] == '#' || next == "none") && ParseColour(next, p.border)) {
            p.label = RestOf(words);
        } else {
            words.clear();
            words.seekg(mark);
            p.label = RestOf(words);
        }
        out.push_back(p);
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

bool Save(SDL_Surface* s, const std::string& file) {
    if (!MakeDirs(DirOf(file))) {
        fprintf(stderr, "gen_art: cannot make the folder of %s\n", file.c_str());
        return false;
    }
    if (IMG_SavePNG(s, file.c_str()) != 0) {
        fprintf(stderr, "gen_art: cannot write %s: %s\n", file.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// Packs an atlas's frames in rows and writes its PNG and property list.
bool WriteAtlas(const std::string& out, const std::string& atlas, const std::vector<const Picture*>& frames,
                TTF_Font* font) {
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
    }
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
    std::vector<Picture> pictures;
    bool ok = true;
    for (const std::string& f : files) ok = ReadRecipe(f, pictures) && ok;

    if (TTF_Init() != 0) {
        fprintf(stderr, "gen_art: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(kFont, 12);
    if (!font) fprintf(stderr, "gen_art: no label font (%s); pictures get no labels\n", kFont);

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
        if (!s || !Save(s, out + "/" + p.path)) ok = false;
        if (s) SDL_FreeSurface(s);
    }
    for (auto& kv : atlases) ok = WriteAtlas(out, kv.first, kv.second, font) && ok;
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    printf("gen_art: %zu pictures from %zu recipe files into %s\n", pictures.size(), files.size(),
           out.c_str());
    return ok ? 0 : 1;
}
