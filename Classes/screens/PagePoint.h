#pragma once
// The chooser's page dots.
#include "engine/scene/Sprite.h"

/// Look of a page dot: 0 open, 1 locked (other values are kept but change no picture).
enum POINT_TYPE : int { POINT_OPEN = 0, POINT_LOCK = 1 };

/// A page dot of the chooser: open or locked, selected (the centred item's) or not. Frames of
/// the chooser's sheet, named by resource key.
class PagePoint : public kv::Sprite {
public:
    /// Loads the chooser's sheet.
    PagePoint();
    /// A new open, unselected dot (autoreleased; empty when its picture is missing).
    static PagePoint* create();
    bool init() override;

    virtual POINT_TYPE getType() const { return type; }
    /// Stores the type; 0 and 1 also show their picture for the current selection.
    virtual void setType(POINT_TYPE t);
    virtual bool getIsSelected() const { return isSelected; }
    /// Stores the flag and shows the open row's picture for type 0, the locked row's otherwise.
    virtual void setIsSelected(bool selected);

    /// Resource key of the picture of a type and selection.
    static const char* pictureKey(POINT_TYPE t, bool selected);

private:
    void showPicture();

    POINT_TYPE type = POINT_OPEN;
    bool isSelected = false;
};
