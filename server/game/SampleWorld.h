// The sample world of assets/server/world: accounts and their characters, read into the world
// the login replies serve. Files are UTF-8 and tab-separated; names reach the client in GBK.
#pragma once

#include <string>

#include "game/replies/LoginReplies.h"

namespace standin {

// Reads <dir>/accounts.txt (account, password, user id) and <dir>/roles.txt (account, role id,
// name, sex, level, job) over the default world's other settings. A bad or unknown line gets one
// log line and is skipped; false (world unchanged) when accounts.txt cannot be read.
bool LoadSampleWorld(const std::string& dir, LoginWorld& world);

// Role names travel and show as UTF-8, as the role list carries them; this one check keeps a
// malformed name out of the world.
bool IsUtf8(const std::string& text);

}  // namespace standin
