// qlsw-bench-gen <file> [--scale S] [--seed N] [--until yyyy-MM-dd]: lays and fills a generated shop.

#include "ShopGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#ifndef QLSW_LAYDB
#error "QLSW_LAYDB names the laying tool"
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("生成一个用于性能测试的书店数据库"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("要建立的数据库文件（不得已存在）"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("规模，1 为大型书店"), QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("随机种子"), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption until(QStringLiteral("until"), QStringLiteral("最后一个营业日（默认今天）"), QStringLiteral("yyyy-MM-dd"));
    parser.addOptions({scale, seed, until});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    bench::GeneratorOptions options;
    options.file = parser.positionalArguments().first();
    bool ok = false;
    options.scale = parser.value(scale).toDouble(&ok);
    bool seedOk = false;
    options.seed = parser.value(seed).toULongLong(&seedOk);
    options.lastDay = parser.isSet(until) ? QDate::fromString(parser.value(until), QStringLiteral("yyyy-M-d"))
                                          : QDate::currentDate();
    options.layTool = QStringLiteral(QLSW_LAYDB);
    if (!ok || !seedOk) {
        err << "规模或种子无效" << Qt::endl;
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    if (const auto failure = bench::generateShop(options)) {
        err << *failure << Qt::endl;
        return 1;
    }
    const bench::ShopSize size = bench::shopSize(options.scale);
    out << QStringLiteral("已生成 %1：%2 种图书，%3 条售书，%4 条进书，%5 名会员，%6 条退货，用时 %7 秒")
               .arg(options.file, QString::number(size.titles), QString::number(size.sales),
                    QString::number(size.deliveries), QString::number(size.members), QString::number(size.returns),
                    QString::number(static_cast<double>(clock.elapsed()) / 1000.0, 'f', 1))
        << Qt::endl;
    return 0;
}
