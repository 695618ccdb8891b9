/*
 * Provides the about box and the help box, each of which can hand over to the other through the
 * dialog chain. Local helpers build the icon picture, positioned labels and buttons at twips
 * coordinates. songTi picks a SimSun font with a fallback to the application font. The help text
 * is assembled with CR LF breaks, which FrmHelp turns into LF for its label.
 */
#include "AboutHelp.h"

#include "Application.h"
#include "Dialogs.h"
#include "Twips.h"

#include <QLabel>
#include <QApplication>
#include <QPainter>
#include <QPushButton>

namespace {

QLabel *picture(QWidget *parent, const char *name)
{
    // The pixmap is drawn at the label's device pixel ratio, and adjustSize then fits the label to
    // it.
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Drawn for the scale of the screen the box opens on, so it is sharp there.
    label->setPixmap(ui::programIcon().pixmap(QSize(112, 120), label->devicePixelRatioF()));
    label->adjustSize();
    return label;
}

QLabel *textLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    label->move(ui::twipsX(left, parent), ui::twipsY(top, parent));
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Auto-default is off for every button built here. The two boxes switch it back on only for
    // their own buttons.
    b->setAutoDefault(false);
    return b;
}

// The font is asked for by its Latin name and then by its Chinese one, and falls back to the
// application's font family when neither is installed.
QFont songTi(qreal points)
{
    QFont font(QStringLiteral("SimSun"));
    font.setFamilies(QStringList{QStringLiteral("SimSun"), QStringLiteral("宋体"), QApplication::font().family()});
    font.setPointSizeF(points);
    return font;
}

} // namespace

void openAboutBox(QWidget *parent)
{
    // Each box opens as the first step of a chain, so its button that opens the other box can name
    // the next step.
    ui::runDialogChain(parent, ui::step<frmAbout>());
}

void openHelpBox(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<FrmHelp>());
}

QString helpText()
{
    // The lines are joined with CR LF, and a reader needing LF alone must replace the breaks, as
    // FrmHelp does.
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版 面向中小型书店、个体书店进行全面的人员、物流")
           + QStringLiteral("管理，旨在实现书店管理信息化。")
           + br
           + QStringLiteral("本系统采用会员制管理，将人员分为经理、仓库管理员、售书员、会员、游客等，分别拥有不")
           + QStringLiteral("同的权限，各司其职，以便提高工作效率。系统功能包括：供应商管理、进书管理、图书资料管理、")
           + QStringLiteral("售书管理、会员管理、库存统计、售书统计、退货统计、基本统计分析等。 ")
           + br + br
           + QStringLiteral("用户权限：")
           + br + br
           + QStringLiteral("（一）经理权限：主要包括各种统计分析、员工管理、制定会员政策等等。")
           + br
           + QStringLiteral("（二）仓库管理员权限：包含进书管理、供应商管理、库存管理、退货管理等.")
           + br
           + QStringLiteral("（三）售书员权限：包含售书管理、会员管理等。");
}

frmAbout::frmAbout(QWidget *parent)
    : ui::ChainDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于青岚书屋图书管理系统"));
    ui::makeFixedDialog(this, 6735, 4230);

    cmdOK = button(this, "cmdOK", QStringLiteral("确定"));
    cmdSysInfo = button(this, "cmdSysInfo", QStringLiteral("帮助(&H)"));
    ui::setGeometryTwips(cmdOK, 5085, 3105, 1500, 345);
    ui::setGeometryTwips(cmdSysInfo, 5100, 3555, 1485, 345);
    // 确定 is both the default and the cancel button: Enter and Esc press it, unless the focus is
    // on the other button, which Enter then presses.
    cmdOK->setAutoDefault(true);
    cmdSysInfo->setAutoDefault(true);
    cmdOK->setDefault(true);

    picIcon = picture(this, "picIcon");
    picIcon->move(ui::twipsX(120, this), ui::twipsY(120, this));
    lblTitle = textLabel(this, "lblTitle", QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版"), 2010, 240);
    // The palette is set to black after the font, and adjustSize runs again because the larger
    // font changes the label's size.
    lblTitle->setFont(songTi(10.5));
    QPalette black = lblTitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblTitle->setPalette(black);
    lblTitle->adjustSize();
    lblVersion = textLabel(this, "lblVersion", QString(), 2040, 660);
    lblVersion->setText(QStringLiteral("版本号：V1.0 Beta"));
    lblVersion->adjustSize();

    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] {
        // The help box is named as the chain's next step before accept closes this box.
        goTo(ui::step<FrmHelp>());
        accept();
    });
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    // The base painting runs first so that the two lines are drawn over it.
    QDialog::paintEvent(event);
    // The separator: a grey line with a white one under it.
    QPainter p(this);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    // The grey line is 1 pixel wide and the white one is 2, offset 15 twips lower and further
    // right.
    p.drawLine(ui::twipsX(90, this), ui::twipsY(2805, this), ui::twipsX(6600, this), ui::twipsY(2805, this));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(ui::twipsX(105, this), ui::twipsY(2820, this), ui::twipsX(6600, this), ui::twipsY(2820, this));
}

FrmHelp::FrmHelp(QWidget *parent)
    : ui::ChainDialog(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("青岚书屋图书管理系统  系统帮助"));
    ui::makeFixedDialog(this, 8745, 4140);

    CmdOK = button(this, "CmdOK", QStringLiteral("确定(&D)"));
    CmdAbout = button(this, "CmdAbout", QStringLiteral("关于(&A)"));
    ui::setGeometryTwips(CmdOK, 7440, 120, 1095, 375);
    ui::setGeometryTwips(CmdAbout, 7440, 600, 1095, 375);
    CmdOK->setAutoDefault(true);
    CmdAbout->setAutoDefault(true);
    CmdOK->setDefault(true);

    Picture1 = picture(this, "Picture1");
    Picture1->move(ui::twipsX(120, this), ui::twipsY(120, this));
    Label1 = textLabel(this, "Label1", QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版"), 2160, 240);
    Label1->setFont(songTi(12));
    Label1->adjustSize();
    Label2 = textLabel(this, "Label2", QStringLiteral("系统简介："), 2160, 960);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label reaches down to the box's lower edge: this platform's Chinese font has taller
    // lines than the one the box was drawn for, and the last role line must stay readable.
    ui::setGeometryTwips(Label3, 2160, 1320, 6255, 4140 - 1320 - 45);
    // The text's line breaks are CR LF; a label breaks lines at LF alone.
    Label3->setText(helpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    setTabOrder(CmdOK, CmdAbout);
    CmdOK->setFocus();

    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdAbout, &QPushButton::clicked, this, [this] {
        // The about box is named as the next step, so the two boxes can alternate for as long as
        // the user presses these buttons.
        goTo(ui::step<frmAbout>());
        accept();
    });
}
