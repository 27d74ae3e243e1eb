// libFuzzer target: property lists as the engine reads them, then what each reader makes of them.
// Built by tools/checks/fuzz_readers.sh.
//   input[0] picks the reader: 0 a sprite atlas, 1 a particle system, 2 an array, 3 the event
//   reader alone; the rest is the document.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCDictionary.h"
#include "CCParticleSystemQuad.h"
#include "CCSAXParser.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"

USING_NS_CC;

namespace {

void Quiet(const char*) {}

// The atlas reader without the file lookup around it.
struct Frames : CCSpriteFrameCache {
    using CCSpriteFrameCache::addSpriteFramesWithDictionary;
};

struct Events : CCSAXDelegator {
    int open = 0;
    size_t seen = 0;
    void startElement(void*, const char* name, const char** atts) override {
        ++open;
        seen += strlen(name);
        for (const char** a = atts; a && *a; ++a) seen += strlen(*a);
    }
    void endElement(void*, const char* name) override {
        if (--open < 0) __builtin_trap();  // an end the reader should have refused
        seen += strlen(name);
    }
    void textHandler(void*, const char* s, int len) override {
        if (len < 0 || (len > 0 && !s)) __builtin_trap();
        seen += (size_t)len;
    }
};

size_t g_sink = 0;

void Atlas(CCDictionary* dict) {
    static Frames* frames = [] {
        Frames* f = new Frames();
        f->init();
        return f;
    }();
    static CCTexture2D* texture = [] {
        std::vector<unsigned char> px(64 * 64 * 4, 200);
        CCTexture2D* t = new CCTexture2D();
        t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 64, 64, CCSize(64, 64));
        return t;
    }();
    g_sink += (size_t)frames->addSpriteFramesWithDictionary(dict, texture, "fuzz.plist");
    frames->removeSpriteFrames();
}

void Particles(CCDictionary* dict) {
    // Pictures come from files and decoders of their own; here only the settings are read.
    dict->removeObjectForKey("textureFileName");
    dict->removeObjectForKey("textureImageData");
    CCParticleSystemQuad* ps = new CCParticleSystemQuad();
    if (ps->initWithDictionary(dict, "")) {
        if (ps->getTotalParticles() > CCParticleSystem::getMaxParticlesLimit()) __builtin_trap();
        for (int i = 0; i < 4; ++i) ps->update(0.25f);
        g_sink += ps->getParticleCount();
    }
    ps->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (CCSetLogSink(Quiet), true);
    (void)ready;
    if (size < 1) return 0;
    const int pick = data[0] % 4;
    const char* text = (const char*)data + 1;
    const size_t n = size - 1;
    CCDictMaker maker;
    if (pick == 0 || pick == 1) {
        CCDictionary* dict = maker.dictionaryWithData(text, (unsigned long)n);
        if (dict) {
            if (pick == 0)
                Atlas(dict);
            else
                Particles(dict);
            dict->release();
        }
    } else if (pick == 2) {
        if (CCArray* a = maker.arrayWithData(text, (unsigned long)n)) {
            g_sink += a->count();
            a->release();
        }
    } else {
        Events events;
        CCSAXParser parser;
        parser.setDelegator(&events);
        if (parser.parse(text, (unsigned int)n) && events.open != 0) __builtin_trap();
        g_sink += events.seen;
    }
    CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    return 0;
}
