// Shows each dialog of the sale, the return and the statistics over a copy of the database with
// a few real rows, and saves what it looks like: screens <folder>. Run under a display server.
#include "Sql.h"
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

// Not a test: a statement that fails is told on the error stream, and the screens go on.
void run(QSqlDatabase db, const QString &sql)
{
    const QString error = execError(db, sql);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(error));
}

void fillShop(QSqlDatabase db)
{
    run(db, QStringLiteral("INSERT INTO 图书分类 VALUES ('01', '文学', '01')"));
    run(db, QStringLiteral("INSERT INTO Book VALUES ('B001', '01', '红楼梦', '人民文学出版社', '曹雪芹', '1996-12', 25.5, '第3版', "
                           "'7-02-002415-0', '中国古典文学读本丛书', '古典 小说', '中国古典四大名著之一，以贾、史、王、薛四大家族的兴衰为背景。', 15, "
                           "'2003-01-02 09:00:00')"));
    run(db, QStringLiteral("INSERT INTO Book VALUES ('B002', '01', '围城', '人民文学出版社', '钱锺书', '1991-2', 33.3, '第2版', "
                           "'7-02-001023-0', '无', '小说', '现代长篇小说。', 40, '2003-01-02 09:00:00')"));
    run(db, QStringLiteral("INSERT INTO 会员表 VALUES ('M001', '★★☆☆☆', '李四', '女', '青岚路2号', '青岚中学', 'li@example.com', "
                           "'010-5555', '读书使人明智。', '2003-01-01 08:00:00')"));
    run(db, QStringLiteral("INSERT INTO 供应商 VALUES ('G001', '新华书店总店', '北京市书城路1号', 'http://xinhua.example.com', '王五', "
                           "'010-8888', '010-8889', 'xh@example.com', '全国最大的图书发行单位之一。')"));
    run(db, QStringLiteral("INSERT INTO 供应商 VALUES ('G002', '青岚图书批发', '青岚路8号', '无', '赵六', '010-7777', '无', '无', '无')"));
    run(db, QStringLiteral("INSERT INTO 进书记录 VALUES ('G001', 'B001', 20, 18, 1, 360, '2003-01-02 09:00:00', '无')"));
    run(db, QStringLiteral("INSERT INTO 进书记录 VALUES ('G001', 'B001', 10, 17.5, 1, 175, '2003-02-02 09:00:00', '无')"));
    run(db, QStringLiteral("INSERT INTO 进书记录 VALUES ('G002', 'B002', 40, 25, 1, 1000, '2003-02-03 09:00:00', '无')"));
    run(db, QStringLiteral("INSERT INTO 图书进价表 VALUES ('B001', 17.5, '2003-02-02 09:00:00')"));
    run(db, QStringLiteral("INSERT INTO 图书进价表 VALUES ('B002', 25, '2003-02-03 09:00:00')"));
    run(db, QStringLiteral("INSERT INTO 售书记录 VALUES ('B001', 3, 'M001', 0.9, 68.85, '2003-3-5.', '无')"));
    run(db, QStringLiteral("INSERT INTO 售书记录 VALUES ('B002', 3, 'Guest', 0.7, 69.93, '2003-3-5.', '无')"));
    run(db, QStringLiteral("INSERT INTO 售书记录 VALUES ('B002', 1, 'Guest', 1, 33.3, '2003-3-30.', '无')"));
    run(db, QStringLiteral("INSERT INTO 售书记录 VALUES ('B001', 2, 'M001', 1, 51, '2003-11-5.', '无')"));
    run(db, QStringLiteral("INSERT INTO 退货记录 VALUES ('G001', 'B001', 17.5, 2, 35, '破损', '2003-03-06 10:00:00', '无')"));
}

void save(QWidget &dialog, const QString &folder, const QString &name)
{
    dialog.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    dialog.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    dialog.hide();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    TestDatabase db;
    if (!db.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    fillShop(db.raw());
    platform::setClockForTesting([] { return QDateTime(QDate(2003, 3, 5), QTime(10, 0)); });

    {
        FrmBookSell d;
        d.load();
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
        d.ComboDanWei->setCurrentIndex(0);
        d.ComboDanWei_Click();
        save(d, folder, QStringLiteral("FrmTuiHuo"));
    }
    {
        Module1::GYSID = QStringLiteral("G001");
        FrmTHBook d;
        d.load();
        d.TxtBianHao->setText(QStringLiteral("B001"));
        d.TxtBianHao_LostFocus();
        save(d, folder, QStringLiteral("FrmTHBook"));
    }
    {
        Module1::GYSName = QStringLiteral("新华书店总店");
        FrmTHGYS d;
        d.load();
        d.show();
        QCoreApplication::processEvents();
        d.TxtShuLiang->setText(QStringLiteral("5"));
        d.TxtShuLiang_LostFocus();
        save(d, folder, QStringLiteral("FrmTHGYS"));
    }
    for (const sales::StatisticsList list :
         {sales::StatisticsList::Stock, sales::StatisticsList::Sales, sales::StatisticsList::Returns}) {
        sales::StatisticsGrid d(list);
        save(d, folder, d.objectName());
    }
    {
        FrmToday d;
        save(d, folder, QStringLiteral("FrmToday"));
    }
    {
        FrmTongJi d;
        d.show();
        QCoreApplication::processEvents();
        d.TxtYear->setText(QStringLiteral("2003"));
        d.TxtMonth->setText(QStringLiteral("3"));
        d.CmdTJ_Click();
        save(d, folder, QStringLiteral("FrmTongJi"));
    }
    return 0;
}
