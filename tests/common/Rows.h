#pragma once
#include <QSqlDatabase>
#include <QVariant>

#include <source_location>

// The rows the tests lay before they act: one function a kind of row. Each writes every column of
// its table with the values bound; a value not given is NULL, as the column is when an insert
// leaves it out (every member starts empty, so a row names only what it gives). A failed insert
// fails the running test at the caller's line (as exec does), and the function answers whether
// the row was written.
//
//     rows::addTitle(db, {.number = QStringLiteral("B1"), .name = QStringLiteral("红楼梦"), .stock = 5});
namespace rows {

struct Category {   // 图书分类
    QVariant number{}, name{}, parent{};
};

struct Title {      // Book
    QVariant number{}, category{}, name{}, publisher{}, author{}, published{}, price{}, edition{}, isbn{}, series{},
        keyWords{}, summary{}, stock{}, arrived{};
};

struct Supplier {   // 供应商
    QVariant number{}, name{}, address{}, web{}, contact{}, phone{}, fax{}, email{}, profile{};
};

struct Member {     // 会员表
    QVariant card{}, level{}, name{}, sex{}, address{}, employer{}, email{}, phone{}, motto{}, registered{};
};

struct Employee {   // 员工表
    QVariant account{}, name{}, sex{}, address{}, mobile{}, email{}, phone{}, motto{}, created{};
};

struct Login {      // Admin; the password as it is stored
    QVariant account{}, password{}, role{};
};

struct Delivery {   // 进书记录
    QVariant supplier{}, title{}, quantity{}, unitPrice{}, discount{}, amount{}, when{}, note{};
};

struct PurchasePrice {   // 图书进价表
    QVariant title{}, price{}, when{};
};

struct Sale {       // 售书记录
    QVariant title{}, quantity{}, card{}, discount{}, amount{}, date{}, note{};
};

struct Return {     // 退货记录
    QVariant supplier{}, title{}, price{}, quantity{}, amount{}, reason{}, when{}, note{};
};

struct Feedback {   // 客户反馈; a number not given is the next the table gives
    QVariant name{}, standing{}, sex{}, employer{}, address{}, email{}, text{}, when{}, number{};
};

struct MemberPolicy {   // 会员政策
    QVariant level{}, threshold{}, discount{}, gift{}, note{};
};

struct ShopProfile {    // 书店简介
    QVariant name{}, profile{}, phone{}, mobile{}, email{}, contact{}, address{}, web{}, note{};
};

using Caller = std::source_location;

bool addCategory(QSqlDatabase db, const Category &row, Caller caller = Caller::current());
bool addTitle(QSqlDatabase db, const Title &row, Caller caller = Caller::current());
bool addSupplier(QSqlDatabase db, const Supplier &row, Caller caller = Caller::current());
bool addMember(QSqlDatabase db, const Member &row, Caller caller = Caller::current());
bool addEmployee(QSqlDatabase db, const Employee &row, Caller caller = Caller::current());
bool addLogin(QSqlDatabase db, const Login &row, Caller caller = Caller::current());
bool addDelivery(QSqlDatabase db, const Delivery &row, Caller caller = Caller::current());
bool addPurchasePrice(QSqlDatabase db, const PurchasePrice &row, Caller caller = Caller::current());
bool addSale(QSqlDatabase db, const Sale &row, Caller caller = Caller::current());
bool addReturn(QSqlDatabase db, const Return &row, Caller caller = Caller::current());
bool addFeedback(QSqlDatabase db, const Feedback &row, Caller caller = Caller::current());
bool addMemberPolicy(QSqlDatabase db, const MemberPolicy &row, Caller caller = Caller::current());
bool addShopProfile(QSqlDatabase db, const ShopProfile &row, Caller caller = Caller::current());

} // namespace rows
