// The extension classes in one include.
#pragma once

#include "extensions/CCControl.h"
#include "extensions/CCControlSlider.h"
#include "extensions/CCScale9Sprite.h"
#include "extensions/CCScrollView.h"
#include "extensions/ExtensionMacros.h"
