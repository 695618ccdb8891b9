#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Lays a fresh shop database with the project's own laying tool and fills it with a shop that
// has worked for three years: categories in two levels, titles, suppliers, deliveries, sales,
// returns, members with their logins, staff and feedback. Every key, check and trigger of the
// schema holds, and each title's stock is its deliveries less its sales and returns.
namespace bench {

// How many rows of each kind a shop of a given scale holds; scale 1 is a large shop.
struct ShopSize {
    qint64 titles = 0;
    qint64 sales = 0;
    qint64 deliveries = 0;
    qint64 members = 0;
    qint64 returns = 0;
    qint64 suppliers = 0;
    qint64 employees = 0;
    qint64 feedback = 0;
};

ShopSize shopSize(double scale);

struct GeneratorOptions {
    QString file;           // the database to lay; it must not exist yet
    double scale = 1.0;
    quint64 seed = 1;
    QDate lastDay;          // the last day of sales; the three years end there
    QString layTool;        // qlsw-laydb
};

// Answers the failure, or nothing when the file is laid and filled. A failed run leaves no file.
std::optional<QString> generateShop(const GeneratorOptions &options);

// Words the titles, authors and key words are made of, for searches that find something.
QString commonTitleWord();
QString commonSurname();
QString commonKeyWord();

} // namespace bench
