#include "RendererChoice.h"

const char* const kRendererSettingKey = "Renderer";

std::string ChooseRenderer(const std::string& flag, const std::string& setting) {
    if (!flag.empty()) return flag;
    if (!setting.empty()) return setting;
    return "auto";
}
