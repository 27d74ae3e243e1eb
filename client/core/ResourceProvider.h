// Reads a whole resource file into memory (node "resprovider").
#pragma once

#include "Kernel.h"

class CResourceProvider : public tNode {
    KL_DECLARE_DYNAMIC(CResourceProvider);

public:
    // Reads folder/fileName; the buffer belongs to the caller until unloadResource. Returns its
    // length, 0 when nothing was read. Off the main thread pass onMainThread = false.
    virtual unsigned int loadResource(const char* fileName, char*& buffer, const char* folder, bool onMainThread);
    // Frees a buffer of loadResource and clears the pointer; always true.
    virtual bool unloadResource(char*& buffer, unsigned long length);

    // The relative path loadResource resolves: folder, "/", file name.
    static std::string MakePath(const char* fileName, const char* folder);
};
