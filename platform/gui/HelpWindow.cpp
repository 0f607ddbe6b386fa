/*
 * Builds the help window: a top-level widget with a row of Back, Forward and Close buttons, a note
 * label that is hidden until needed, and a ChmTextBrowser that shows the pages of the given file.
 * Back and Forward start disabled and then follow the browser's history signals. ShowTopic loads a
 * page, then raises the window and gives the page the focus. SetNote can be called before or after
 * ShowTopic. Escape closes the window just as Close does.
 */
#include "platform/gui/HelpWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/gui/ChmTextBrowser.h"

namespace zamrit {
namespace {

// The button is parented to `parent`, so it is deleted with it, and it takes its icon from the
// parent's style.
QToolButton* MakeButton(QWidget& parent, const QString& text, QStyle::StandardPixmap icon,
                        const QKeySequence& shortcut) {
    auto* button = new QToolButton(&parent);
    button->setText(text);
    button->setIcon(parent.style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setShortcut(shortcut);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

HelpWindow::HelpWindow(ChmFile file, std::filesystem::path path, QWidget* owner)
    : QWidget(owner, Qt::Window), path_(std::move(path)) {
    setWindowTitle(QCoreApplication::applicationName() + QCoreApplication::translate("zamrit", " Help"));
    if (owner != nullptr) setWindowIcon(owner->windowIcon());
    resize(640, 480);

    browser_ = new ChmTextBrowser(std::move(file), this);
    back_ = MakeButton(*this, QCoreApplication::translate("zamrit", "&Back"), QStyle::SP_ArrowBack, QKeySequence::Back);
    forward_ = MakeButton(*this, QCoreApplication::translate("zamrit", "&Forward"), QStyle::SP_ArrowForward,
                          QKeySequence::Forward);
    close_ = MakeButton(*this, QCoreApplication::translate("zamrit", "&Close"), QStyle::SP_DialogCloseButton,
                        QKeySequence());
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("helpNote"));
    note_->setWordWrap(true);
    // Plain text shows the note's characters exactly as given and never reads them as markup.
    note_->setTextFormat(Qt::PlainText);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays hidden until SetNote gets a non-empty note, so an empty note takes no room above the
    // page.
    note_->hide();
    // Disabled until the browser reports history to move through, via the connections below.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    // What a screen reader says of the page and the buttons beside their texts.
    browser_->setAccessibleName(QCoreApplication::translate("zamrit", "Help page"));
    back_->setAccessibleDescription(QCoreApplication::translate("zamrit", "Goes back to the page shown before"));
    forward_->setAccessibleDescription(QCoreApplication::translate("zamrit", "Goes forward to the next page again"));
    close_->setAccessibleDescription(QCoreApplication::translate("zamrit", "Closes the help"));
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    // close() only hides a window that is not deleted on close, so the object stays alive for
    // later topics.
    connect(close_, &QToolButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(note_);
    layout->addWidget(browser_);
}

QTextBrowser& HelpWindow::Browser() const { return *browser_; }

void HelpWindow::SetNote(const QString& note) {
    note_->setText(note);
    note_->setAccessibleName(note);
    // For example, SetNote("") hides the label and any other text shows it.
    note_->setVisible(!note.isEmpty());
}

void HelpWindow::ShowTopic(const QString& topic) {
    // Each setSource call adds the page to the browser's history, so a second topic enables Back.
    browser_->setSource(QUrl(topic));
    show();
    // show() alone leaves a minimized window minimized, so it is restored before being raised.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    browser_->setFocus();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Other keys go on to QWidget's own handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zamrit
