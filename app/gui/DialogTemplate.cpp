/*
 * Lays out a dialog's controls from dialog units. Each constructor sets the dialog font and fixes
 * the client area's pixel size. Place converts the unit rectangle to pixels, tags the widget with
 * its id and, unless the id is -1, records it for Item. A repeated id replaces the earlier entry.
 */
#include "app/gui/DialogTemplate.h"

#include "app/gui/DialogFont.h"

namespace zamrit {

DialogTemplate::DialogTemplate(QDialog& dialog, int widthUnits, int heightUnits)
    : DialogTemplate(dialog, dialog, widthUnits, heightUnits) {}

DialogTemplate::DialogTemplate(QDialog& dialog, QWidget& clientArea, int widthUnits, int heightUnits)
    : clientArea_(clientArea), units_(DialogFont::Font()) {
    dialog.setFont(DialogFont::Font());
    clientArea_.setFixedSize(units_.X(widthUnits), units_.Y(heightUnits));
}

void DialogTemplate::Place(QWidget& control, int id, int x, int y, int width, int height) {
    control.setGeometry(units_.ToPixels(x, y, width, height));
    // Even id -1 controls carry the "controlId" property; only the lookup map skips them.
    control.setProperty("controlId", id);
    if (id != -1) byId_[id] = &control;
}

QWidget* DialogTemplate::Item(int id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

}  // namespace zamrit
