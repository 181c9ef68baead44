#pragma once
// The UI layer in one include: screen and canvas, rectangles, images, text labels, buttons, pointer
// bindings and the UI system with installUi.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
