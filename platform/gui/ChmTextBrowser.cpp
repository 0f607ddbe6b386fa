/*
 * Feeds the browser's resource requests from the help file before QTextBrowser's own loader.
 */
#include "platform/gui/ChmTextBrowser.h"

#include <QByteArray>
#include <QUrl>

namespace zamrit {

ChmTextBrowser::ChmTextBrowser(ChmFile file, QWidget* parent) : QTextBrowser(parent), file_(std::move(file)) {
    setOpenExternalLinks(true);
}

QVariant ChmTextBrowser::loadResource(int type, const QUrl& name) {
    // URLs with no scheme or the chm scheme are looked up by path in the file; other URLs and
    // missing topics go to the default loader.
    if (name.scheme().isEmpty() || name.scheme() == QStringLiteral("chm")) {
        if (auto bytes = file_.Read(name.path().toStdString())) {
            QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
            // Pages and style sheets are decoded as UTF-8 text; images stay raw bytes.
            if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
                return QString::fromUtf8(data);
            }
            return data;
        }
    }
    return QTextBrowser::loadResource(type, name);
}

}  // namespace zamrit
