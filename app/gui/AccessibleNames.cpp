#include "app/gui/AccessibleNames.h"

#include <array>
#include <string_view>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "app/gui/AccessibleTexts.h"
#include "app/gui/DialogTexts.h"
#include "app/gui/DiceGameDialog.h"
#include "app/gui/GameTranslation.h"

namespace zamrit {
namespace {

QString Text(std::string_view text) { return GameTranslation::Text(text); }

void Describe(QWidget* widget, std::string_view description) {
    if (widget != nullptr) widget->setAccessibleDescription(Text(description));
}

// A menu's title as read aloud: without the ampersand that marks its mnemonic ("&&" is one).
QString WithoutMnemonic(const QString& title) {
    QString plain;
    for (qsizetype index = 0; index < title.size(); ++index) {
        if (title[index] == QLatin1Char('&') && index + 1 < title.size()) ++index;  // "&&" reads "&"
        plain += title[index];
    }
    return plain;
}

}  // namespace

QString AccessibleNames::BarName(int bar, std::optional<int> sum, bool playing) {
    if (playing) return Text(texts::kBarPlaying).arg(bar);
    if (!sum) return Text(texts::kBarNotThrown).arg(bar);
    return Text(texts::kBarThrown).arg(bar).arg(*sum);
}

void AccessibleNames::NameDialog(DiceGameDialog& dialog) {
    dialog.setAccessibleName(dialog.windowTitle());
    dialog.setAccessibleDescription(Text(texts::kWindowDescription));
    if (QWidget* form = dialog.Item(DiceGameDialog::kFormComboId)) {
        form->setAccessibleName(Text(texts::kFormName));
        form->setAccessibleDescription(Text(texts::kFormDescription));
        // On Linux a combo box is read by its current choice, and named by the label it is the
        // buddy of: a label never shown, so that the window looks as it always has.
        auto* label = new QLabel(Text(texts::kFormName), form->parentWidget());
        label->setObjectName(QStringLiteral("formAccessibleLabel"));
        label->setBuddy(form);
        label->hide();
    }
    // The buttons and the explanation keep their texts as their names.
    Describe(dialog.Item(DiceGameDialog::kCreateId), texts::kCreateDescription);
    Describe(dialog.Item(DiceGameDialog::kPlayId), texts::kPlayDescription);
    Describe(dialog.Item(DiceGameDialog::kQuitId), texts::kQuitDescription);
    Describe(dialog.Item(DiceGameDialog::kHelpId), texts::kHelpDescription);
    Describe(dialog.Item(DiceGameDialog::kExplanationId), texts::kExplanationDescription);
    dialog.MenuBar().setAccessibleName(Text(texts::kMenuBarName));
    for (QAction* action : dialog.MenuBar().actions()) {
        if (QMenu* menu = action->menu()) menu->setAccessibleName(WithoutMnemonic(action->text()));
    }
    dialog.SystemMenu().setAccessibleName(Text(texts::kWindowMenuName));
    NameBars(dialog);
}

void AccessibleNames::NameBars(const DiceGameDialog& dialog) {
    for (int bar = 1; bar <= DiceState::kBars; ++bar) {
        auto* label = qobject_cast<QLabel*>(dialog.Item(DiceGameDialog::kBarLabelIds[bar - 1]));
        auto* sumLabel = qobject_cast<QLabel*>(dialog.Item(DiceState::kSumLabelIds[bar - 1]));
        if (label == nullptr || sumLabel == nullptr) continue;
        bool thrown = false;
        const int sum = sumLabel->text().toInt(&thrown);
        const QString name =
            BarName(bar, thrown ? std::optional<int>(sum) : std::nullopt, bar == dialog.NowPlayingBar());
        // Both labels carry the whole bar: wherever a reader lands, it hears number and sum.
        label->setAccessibleName(name);
        sumLabel->setAccessibleName(name);
    }
}

void AccessibleNames::NameScoreTools(QToolBar& tools, QLabel& status) {
    // In the order the window adds its commands.
    static constexpr std::array<std::string_view, 5> kDescriptions{
        texts::kZoomInDescription, texts::kZoomOutDescription, texts::kPrintDescription, texts::kSavePdfDescription,
        texts::kSaveMusicXmlDescription};
    tools.setAccessibleName(Text(texts::kScoreToolsName));
    // A tool bar's buttons take no focus of their own; without a mouse they are Tab stops, and
    // so is the button that shows the commands a narrow window has no room for.
    for (QToolButton* button : tools.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        button->setFocusPolicy(Qt::TabFocus);
        if (button->objectName() == QStringLiteral("qt_toolbar_ext_button")) {
            button->setAccessibleName(Text(texts::kMoreScoreCommandsName));
        }
    }
    const QList<QAction*> actions = tools.actions();
    for (qsizetype index = 0; index < actions.size() && index < static_cast<qsizetype>(kDescriptions.size()); ++index) {
        Describe(tools.widgetForAction(actions[index]), kDescriptions[index]);
    }
    status.setAccessibleDescription(Text(texts::kScoreStatusDescription));
}

void AccessibleNames::NameAboutBox(QLabel& icon) { icon.setAccessibleName(Text(texts::kAboutIconName)); }

}  // namespace zamrit
