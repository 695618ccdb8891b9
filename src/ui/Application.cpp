#include "Application.h"
#include "KeyboardRules.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>
#include <QTranslator>

#include <algorithm>

namespace ui {

namespace {

// A blue-green closed book seen from the front, with a pale page edge and a bookmark, drawn on
// a square `side` wide from the painter's origin.
void paintBook(QPainter &p, qreal side)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 32.0, side / 32.0);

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
    p.restore();
}

// The book at every size it is asked for, drawn for that size: as sharp on a screen at 200 % as
// at 100 %. Like an icon of pictures, it answers a size that is not square with the largest
// square within it.
class BookIconEngine final : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(rect.width(), rect.height());
        painter->save();
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        paintBook(*painter, side);
        painter->restore();
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(actualSize(size, mode, state));
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paintBook(p, pixmap.width());
        return pixmap;
    }
    // The sizes a window manager is offered for the window icon.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }
    QIconEngine *clone() const override { return new BookIconEngine; }
};

} // namespace

QIcon programIcon()
{
    return QIcon(new BookIconEngine);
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
