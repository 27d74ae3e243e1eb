// Checks that stand between downloaded names and the file system or the network: a relative
// resource path is used only when every segment is plain, URL parts are escaped, and only https
// or loopback http addresses are contacted.
#pragma once

#include <string>

// A relative path of plain segments joined by "/": each segment non-empty, made of ASCII letters,
// digits, ".", "_" and "-", and neither "." nor "..". No leading or trailing "/".
bool IsSafeResPath(const std::string& path);
// One such segment.
bool IsSafeResName(const std::string& name);

// Percent-escapes every byte but the unreserved ones, keeping "/" as the separator.
std::string EscapeUrlPath(const std::string& path);

// https to any host, or http to a loopback host (localhost, 127.0.0.0/8, ::1). Anything else is
// refused with a log line naming the address.
bool IsAllowedUrl(const std::string& url);

// Creates the directory and every missing parent; true when it exists afterwards.
bool CreateDirTree(const std::string& path);
// Makes the folders of `relative` (a path below `root`, ending with "/" when it names a folder)
// one at a time, each checked to lie under `root` before anything is made below it: an existing
// one by where it resolves (links followed), and ".." is never followed. False, with nothing made
// outside `root`, when a folder would lie outside or cannot be made.
bool CreateDirTreeUnder(const std::string& root, const std::string& relative);

// The folder part of a path (before its last "/"), or the empty text.
std::string PathFolder(const std::string& path);
// The part after the last "/", or the whole path.
std::string PathLeaf(const std::string& path);
