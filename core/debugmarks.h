#pragma once

#include "bgrabitmap.h"

// The debug marks a control draws into its buffer: a red cross through the centre and a red
// outline, exclusive-or'ed, so drawing them twice leaves the pixels as they were.
void DrawDebugMarks(TBGRABitmap &bitmap);
