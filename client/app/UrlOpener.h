// Hands an address to the desktop's URL handler. Addresses come from server data, so only
// plain https addresses are taken, and they go to the handler as one argument (no shell).
#pragma once

#include <string>

// Whether url is an https address without spaces, control characters or quoting characters.
bool IsOpenableURL(const std::string& url);

// Performs the opening; true when the handler was started.
typedef bool (*UrlOpenFunc)(const std::string& url);
// Replaces the opener (null: the default, which starts "xdg-open" with the address).
void SetUrlOpener(UrlOpenFunc opener);

// Opens url when IsOpenableURL; false (with a log line naming no address) otherwise.
bool OpenSystemURL(const std::string& url);
