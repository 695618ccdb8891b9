// Shows each dialog of the sale, the return and the statistics over a copy of the database with
// a few real rows, and saves what it looks like: screens <folder>. Run under a display server.
#include "Rows.h"
#include "TestDatabase.h"

#include "platform/Clock.h"
#include "sales/ReturnChain.h"
#include "sales/SaleChain.h"
#include "sales/Statistics.h"
#include "session/Session.h"
#include "ui/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>

#include <cstdio>

namespace {

// Not a test: a row that is not laid is told on the error stream, and the screens go on.
void fillShop(QSqlDatabase db)
{
    // Each add runs even after an earlier one fails, because &= does not short-circuit; any single
    // false leaves laid false. The category's parent is its own number, "01".
    bool laid = rows::addCategory(db, {.number = "01", .name = "文学", .parent = "01"});
    laid &= rows::addTitle(db, {.number = "B001", .category = "01", .name = "红楼梦", .publisher = "人民文学出版社",
                                .author = "曹雪芹", .published = "1996-12", .price = 25.5, .edition = "第3版",
                                .isbn = "7-02-002415-0", .series = "中国古典文学读本丛书", .keyWords = "古典 小说",
                                .summary = "中国古典四大名著之一，以贾、史、王、薛四大家族的兴衰为背景。", .stock = 15,
                                .arrived = "2003-01-02 09:00:00"});
    laid &= rows::addTitle(db, {.number = "B002", .category = "01", .name = "围城", .publisher = "人民文学出版社",
                                .author = "钱锺书", .published = "1991-2", .price = 33.3, .edition = "第2版",
                                .isbn = "7-02-001023-0", .series = "无", .keyWords = "小说", .summary = "现代长篇小说。",
                                .stock = 40, .arrived = "2003-01-02 09:00:00"});
    laid &= rows::addMember(db, {.card = "M001", .level = "★★☆☆☆", .name = "李四", .sex = "女", .address = "青岚路2号",
                                 .employer = "青岚中学", .email = "li@example.com", .phone = "010-5555",
                                 .motto = "读书使人明智。", .registered = "2003-01-01 08:00:00"});
    laid &= rows::addSupplier(db, {.number = "G001", .name = "新华书店总店", .address = "北京市书城路1号",
                                   .web = "http://xinhua.example.com", .contact = "王五", .phone = "010-8888",
                                   .fax = "010-8889", .email = "xh@example.com", .profile = "全国最大的图书发行单位之一。"});
    laid &= rows::addSupplier(db, {.number = "G002", .name = "青岚图书批发", .address = "青岚路8号", .web = "无",
                                   .contact = "赵六", .phone = "010-7777", .fax = "无", .email = "无", .profile = "无"});
    for (const rows::Delivery &delivery : {
             // Each delivery amount is quantity times unit price times discount: 20 × 18 = 360, 10
             // × 17.5 = 175, 40 × 25 = 1000, so B001 received 30 copies in all.
             rows::Delivery{.supplier = "G001", .title = "B001", .quantity = 20, .unitPrice = 18, .discount = 1,
                            .amount = 360, .when = "2003-01-02 09:00:00", .note = "无"},
             {.supplier = "G001", .title = "B001", .quantity = 10, .unitPrice = 17.5, .discount = 1, .amount = 175,
              .when = "2003-02-02 09:00:00", .note = "无"},
             {.supplier = "G002", .title = "B002", .quantity = 40, .unitPrice = 25, .discount = 1, .amount = 1000,
              .when = "2003-02-03 09:00:00", .note = "无"}})
        laid &= rows::addDelivery(db, delivery);
    // Each purchase price matches the unit price of that title's latest delivery: 17.5 on
    // 2003-02-02 for B001 and 25 on 2003-02-03 for B002.
    laid &= rows::addPurchasePrice(db, {.title = "B001", .price = 17.5, .when = "2003-02-02 09:00:00"});
    laid &= rows::addPurchasePrice(db, {.title = "B002", .price = 25, .when = "2003-02-03 09:00:00"});
    for (const rows::Sale &sale : {
             // Amounts follow price × quantity × discount: 25.5 × 3 × 0.9 = 68.85 and 33.3 × 3 ×
             // 0.7 = 69.93. Two sales fall on the day the clock is later fixed to, three fall in
             // March 2003, and one falls in November.
             rows::Sale{.title = "B001", .quantity = 3, .card = "M001", .discount = 0.9, .amount = 68.85, .date = "2003-3-5.",
                        .note = "无"},
             {.title = "B002", .quantity = 3, .card = "Guest", .discount = 0.7, .amount = 69.93, .date = "2003-3-5.", .note = "无"},
             {.title = "B002", .quantity = 1, .card = "Guest", .discount = 1, .amount = 33.3, .date = "2003-3-30.", .note = "无"},
             {.title = "B001", .quantity = 2, .card = "M001", .discount = 1, .amount = 51, .date = "2003-11-5.", .note = "无"}})
        laid &= rows::addSale(db, sale);
    // The return comes from G001, which delivered B001; its amount is 17.5 × 2 = 35.
    laid &= rows::addReturn(db, {.supplier = "G001", .title = "B001", .price = 17.5, .quantity = 2, .amount = 35,
                                 .reason = "破损", .when = "2003-03-06 10:00:00", .note = "无"});
    // A failure is only reported, and main still shows every dialog over whatever rows were laid.
    if (!laid)
        std::fprintf(stderr, "some of the shop's rows were not laid\n");
}

void save(QWidget &dialog, const QString &folder, const QString &name)
{
    // The dialog is shown and the event loop runs a few passes so its layout and painting happen
    // before grab renders it into a pixmap.
    dialog.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The picture is named after the dialog, and its path is printed so the caller can find each
    // file.
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    dialog.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    // Hiding it leaves only the next dialog on screen.
    dialog.hide();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    // With no folder argument, the pictures go to the system temporary directory.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    TestDatabase db;
    // Without a working database copy, main stops with exit code 1 and the database's error text.
    if (!db.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    fillShop(db.raw());
    // The clock is fixed only after the rows are laid, so the rows keep their own timestamps,
    // while the dialogs see 2003-03-05 10:00.
    platform::setClockForTesting([] { return QDateTime(QDate(2003, 3, 5), QTime(10, 0)); });

    {
        FrmBookSell d;
        d.load();
        // The field is set and its lost-focus handler is then called directly, so the dialog fills
        // in from B001 without any real focus change.
        d.TxtBianHao->setText(QStringLiteral("B001"));
        d.TxtBianHao_LostFocus();
        save(d, folder, QStringLiteral("FrmBookSell"));
    }
    {
        FrmHuiYuan d;
        d.TxtCard->setText(QStringLiteral("M001"));
        d.TxtCard_LostFocus();
        save(d, folder, QStringLiteral("FrmHuiYuan"));
    }
    {
        // FrmSell is shown and given one event pass before its handlers run. Quantity comes before
        // discount.
        FrmSell d;
        d.TxtShuLiang->setText(QStringLiteral("3"));
        d.show();
        QCoreApplication::processEvents();
        d.TxtShuLiang_LostFocus();
        d.TxtZheKou->setText(QStringLiteral("0.9"));
        d.TxtZheKou_LostFocus();
        save(d, folder, QStringLiteral("FrmSell"));
    }
    {
        FrmTuiHuo d;
        d.load();
        d.show();
        QCoreApplication::processEvents();
        // Index 0 selects the first entry, which relies on load having filled the combo with at
        // least one entry.
        d.ComboDanWei->setCurrentIndex(0);
        d.ComboDanWei_Click();
        save(d, folder, QStringLiteral("FrmTuiHuo"));
    }
    {
        // GYSID is set before the dialog is built and loaded, and G001 is the supplier of both
        // B001 deliveries and the return.
        Module1::GYSID = QStringLiteral("G001");
        FrmTHBook d;
        d.load();
        d.TxtBianHao->setText(QStringLiteral("B001"));
        d.TxtBianHao_LostFocus();
        save(d, folder, QStringLiteral("FrmTHBook"));
    }
    {
        // The name set here is G001's name as laid in fillShop.
        Module1::GYSName = QStringLiteral("新华书店总店");
        FrmTHGYS d;
        d.load();
        d.show();
        QCoreApplication::processEvents();
        d.TxtShuLiang->setText(QStringLiteral("5"));
        d.TxtShuLiang_LostFocus();
        save(d, folder, QStringLiteral("FrmTHGYS"));
    }
    // One grid is built per list, and each picture is named by the grid's own objectName.
    for (const sales::StatisticsList list :
         {sales::StatisticsList::Stock, sales::StatisticsList::Sales, sales::StatisticsList::Returns}) {
        sales::StatisticsGrid d(list);
        save(d, folder, d.objectName());
    }
    {
        // FrmToday gets no input, so it shows what it reads under the fixed clock.
        FrmToday d;
        save(d, folder, QStringLiteral("FrmToday"));
    }
    {
        FrmTongJi d;
        d.show();
        QCoreApplication::processEvents();
        // Year 2003 and month 3 cover the three March sales rows.
        d.TxtYear->setText(QStringLiteral("2003"));
        d.TxtMonth->setText(QStringLiteral("3"));
        d.CmdTJ_Click();
        save(d, folder, QStringLiteral("FrmTongJi"));
    }
    // The exit code is 0 even when rows were not laid or a picture failed to save.
    return 0;
}
