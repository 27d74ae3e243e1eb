// Everything of the engine layer in one include. Prefer the single headers in code that
// needs only a few classes: this one is for programs and tests.
#pragma once

// base
#include "CCPlatformMacros.h"
#include "CCCommon.h"
#include "CCObject.h"
#include "CCAutoreleasePool.h"
#include "CCGeometry.h"
#include "CCAffineTransform.h"
#include "ccTypes.h"
#include "CCNode.h"
#include "CCAction.h"
#include "CCActionManager.h"
#include "CCRenderer.h"

// scene graph, director, view, input (add below)
#include "CCScheduler.h"
#include "CCScene.h"
#include "CCLayer.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCApplication.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "CCKeypadDispatcher.h"

// images, textures, sprites, labels, files (add below)
#include "CCString.h"
#include "CCArray.h"
#include "CCDictionary.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "CCImage.h"
#include "CCFontRegistry.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCAnimation.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCLabelTTF.h"

// actions, special nodes, extensions, text input, audio (add below)
