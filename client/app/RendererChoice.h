// Which SDL render driver the client asks the engine for.
#pragma once

#include <string>

// The user-store key of the renderer setting ("auto", "software", or an SDL driver name).
extern const char* const kRendererSettingKey;

// The --renderer flag when given, else the stored setting, else "auto". Names are checked by the
// engine when it takes them.
std::string ChooseRenderer(const std::string& flag, const std::string& setting);
