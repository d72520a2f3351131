/*
 * Stores the four edges as given, without ordering or checking them.
 */
#include "Classes/table/CommonRegion.h"

CommonRegion::CommonRegion(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
