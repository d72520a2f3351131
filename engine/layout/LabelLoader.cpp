/*
 * Turns the attributes of a label element into a Label. Each one is read through the reader into a
 * local that already holds its default, so an absent attribute changes nothing. A bad value is
 * logged and clears one shared flag, which decides at the end whether a label is made.
 */
#include "engine/layout/LabelLoader.h"

#include <new>

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"

namespace kv {

LabelLoader* LabelLoader::loader() {
    LabelLoader* l = new (std::nothrow) LabelLoader();
    if (l) l->autorelease();
    return l;
}

Node* LabelLoader::createNode(Node*, LayoutReader* reader) {
    const LayoutElement& e = *reader->currentElement();
    bool ok = true;
    std::string text, font, align;
    float fontSize = 12, fitWidth = 0;
    Size dimensions;
    reader->readString(e, "text", &text);
    reader->readString(e, "font", &font);
    reader->readFloat(e, "fontSize", &fontSize, &ok);
    reader->readSize(e, "dimensions", &dimensions, &ok);
    reader->readFloat(e, "fitWidth", &fitWidth, &ok);
    TextHAlignment h = TextHAlignment::LEFT;
    if (reader->readString(e, "halign", &align)) {
        if (align == "left")
            h = TextHAlignment::LEFT;
        else if (align == "center")
            h = TextHAlignment::CENTER;
        else if (align == "right")
            h = TextHAlignment::RIGHT;
        else {
            reader->warn(e, "bad halign \"" + align + "\"");
            ok = false;
        }
    }
    TextVAlignment v = TextVAlignment::TOP;
    if (reader->readString(e, "valign", &align)) {
        if (align == "top")
            v = TextVAlignment::TOP;
        else if (align == "center")
            v = TextVAlignment::CENTER;
        else if (align == "bottom")
            v = TextVAlignment::BOTTOM;
        else {
            reader->warn(e, "bad valign \"" + align + "\"");
            ok = false;
        }
    }
    // Tested only after all the reads, so one load reports the bad values of several attributes;
    // the null then makes the reader fail the whole layout.
    if (!ok) return nullptr;
    Label* label = Label::create(text, font, fontSize, dimensions, h, v);
    // With a fitWidth of 0, the default, or less, the call is skipped.
    if (label && fitWidth > 0) label->setFitWidth(fitWidth);
    return label;
}

}  // namespace kv
