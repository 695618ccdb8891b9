// Opens an installed program's database as the program opens it and books one sale of the title
// B1 for the walk-in buyer, under whatever account runs it. The tests of the install run it as the
// staff's accounts would.
//   qlsw-install-probe <program folder> book    books the sale and closes the file
//   qlsw-install-probe <program folder> leave   books the sale and ends without closing it, as a
//                                               program that is killed does, leaving the engine's
//                                               side files behind
// Says "booked" and ends with 0, or says what failed and ends with 1.
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/DateText.h"
#include "data/ProgramFolder.h"
#include "sales/SaleBooking.h"
#include "session/Logins.h"

#include <QCoreApplication>
#include <QDate>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qlsw.db.warning=false"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 || (args[2] != QLatin1String("book") && args[2] != QLatin1String("leave"))) {
        std::fprintf(stderr, "usage: qlsw-install-probe <program folder> book|leave\n");
        return 2;
    }
    data::setProgramFolderOverride(args[1]);
    auto *source = new data::DataSource(data::DataSource::Access::ReadWrite);
    if (const QSqlError error = source->open(); error.isValid()) {
        std::printf("open: %s\n", qPrintable(data::errorMessage(error)));
        return 1;
    }
    sales::Sale sale;
    sale.bookId = QStringLiteral("B1");
    sale.quantity = 1;
    sale.card = logins::guestAccount();
    sale.amount = 10;
    sale.date = data::saleDateText(QDate::currentDate());
    const data::BookingResult result = sales::bookSale(*source, sale);
    if (result.status != data::BookingStatus::Booked) {
        std::printf("booking: %d %s\n", int(result.status), qPrintable(data::errorMessage(result.error)));
        return 1;
    }
    std::printf("booked\n");
    std::fflush(stdout);
    if (args[2] == QLatin1String("leave"))
        std::_Exit(0);
    delete source;
    return 0;
}
