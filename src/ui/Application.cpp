#include "Application.h"
#include "DataDialog.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>
#include <QTranslator>

namespace ui {

namespace {

// A blue-green closed book seen from the front, with a pale page edge and a bookmark.
QPixmap bookPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // Pages, showing along the right and the bottom edge.
    p.setPen(QPen(QColor(0x6b, 0x6b, 0x6b), 1.0));
    p.setBrush(QColor(0xf4, 0xef, 0xdc));
    p.drawRoundedRect(QRectF(7.5, 4.5, 21, 25), 1.5, 1.5);

    // Cover.
    p.setPen(QPen(QColor(0x1d, 0x4e, 0x5c), 1.0));
    p.setBrush(QColor(0x2f, 0x7f, 0x8f));
    p.drawRoundedRect(QRectF(4.5, 2.5, 21, 25), 1.5, 1.5);

    // Spine.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x4e, 0x5c));
    p.drawRect(QRectF(5, 3, 4, 24));

    // Title label on the cover.
    p.setBrush(QColor(0xf4, 0xef, 0xdc));
    p.drawRect(QRectF(12, 8, 10, 4));

    // Bookmark hanging below the cover.
    QPainterPath ribbon;
    ribbon.moveTo(18, 24);
    ribbon.lineTo(21, 24);
    ribbon.lineTo(21, 31);
    ribbon.lineTo(19.5, 29.5);
    ribbon.lineTo(18, 31);
    ribbon.closeSubpath();
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    p.drawPath(ribbon);
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(bookPixmap(size));
    return icon;
}

void useIconTheme()
{
    QStringList folders = QIcon::themeSearchPaths();
    const QStringList system =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString &folder : system)
        if (!folders.contains(folder))
            folders << folder;
    QIcon::setThemeSearchPaths(folders);
    QIcon::setThemeName(QStringLiteral("oxygen"));
}

bool setupApplication(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    const bool translated = translator->load(QStringLiteral("qtbase_zh_CN"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;

    QFont font(QStringLiteral("WenQuanYi Micro Hei"), 9);
    // The screens' Chinese and Latin text needs no shaping: it is laid out glyph by glyph (with
    // the font's kerning), which spares the shaping engine on every cell a grid paints. Scripts
    // that need shaping are still shaped.
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);

    QApplication::setWindowIcon(programIcon());
    useIconTheme();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    installKeyboardRules();
    return translated;
}

} // namespace ui
