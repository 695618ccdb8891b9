/*
 * Holds one INSERT per table and one function per row struct that binds the struct's members to it
 * in column order. Each function hands its statement, the members as a positional value list and
 * the caller's source location to exec, so a failed insert is reported at the test's line rather
 * than here, and exec's answer is returned unchanged. The statements are built once at load and
 * shared by every call.
 */
#include "Rows.h"

#include "Sql.h"

namespace rows {

namespace {

// Each statement's column list and the brace list of the matching add function below must stay in
// the same order: values bind by position, so a swap writes a value into the wrong column without
// any error when the types fit.
const QString InsertCategory = QStringLiteral("INSERT INTO 图书分类 (图书分类号, 图书分类, 所属父类编号) VALUES (?, ?, ?)");
// Fourteen columns and fourteen placeholders; adding a column to Title means adding it here, to
// the placeholders and to addTitle's list at the same place.
const QString InsertTitle = QStringLiteral(
    "INSERT INTO Book (图书编号, 图书分类号, 书名, 出版社, 作者, 出版日期, 定价, 版次, ISBN, 丛书, 关键词, 内容简介, 库存量, "
    "入库时间) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString InsertSupplier = QStringLiteral(
    "INSERT INTO 供应商 (供应商编号, 供应商, 地址, 网址, 联系人, 电话, 传真, 电子邮件, 单位简介) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString InsertMember = QStringLiteral(
    "INSERT INTO 会员表 (会员卡号, 会员等级, 姓名, 性别, 地址, 单位, 电子邮件, 电话, 人生格言, 注册日期) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString InsertEmployee = QStringLiteral(
    "INSERT INTO 员工表 (员工帐号, 姓名, 性别, 地址, 手机, 电子邮件, 电话, 人生格言, 创建日期) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString InsertLogin = QStringLiteral("INSERT INTO Admin (用户ID, 用户密码, 用户身份) VALUES (?, ?, ?)");
const QString InsertDelivery = QStringLiteral(
    "INSERT INTO 进书记录 (供应商编号, 图书编号, 数量, 单价, 折扣, 金额, 进书日期, 备注) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
const QString InsertPurchasePrice = QStringLiteral("INSERT INTO 图书进价表 (图书编号, 进价, 进书日期) VALUES (?, ?, ?)");
const QString InsertSale = QStringLiteral(
    "INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实际打折, 实收金额, 日期, 备注) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString InsertReturn = QStringLiteral(
    "INSERT INTO 退货记录 (供应商编号, 图书编号, 进价, 退货数量, 金额, 退货原因, 退货日期, 备注) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
const QString InsertFeedback = QStringLiteral(
    "INSERT INTO 客户反馈 (姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期, 编号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString InsertMemberPolicy = QStringLiteral(
    "INSERT INTO 会员政策 (会员级别, 会员标准, 打折, 赠送礼品, 备注) VALUES (?, ?, ?, ?, ?)");
const QString InsertShopProfile = QStringLiteral(
    "INSERT INTO 书店简介 (书店名称, 书店简介, 电话, 手机, 电子邮件, 联系人, 地址, 网址, 备注) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

// A default-constructed QVariant member binds as NULL, so a Category given only a number writes a
// NULL name and parent.
bool addCategory(QSqlDatabase db, const Category &r, Caller caller)
{
    return exec(db, InsertCategory, {r.number, r.name, r.parent}, caller);
}

bool addTitle(QSqlDatabase db, const Title &r, Caller caller)
{
    return exec(db, InsertTitle,
                {r.number, r.category, r.name, r.publisher, r.author, r.published, r.price, r.edition, r.isbn, r.series,
                 r.keyWords, r.summary, r.stock, r.arrived},
                caller);
}

bool addSupplier(QSqlDatabase db, const Supplier &r, Caller caller)
{
    return exec(db, InsertSupplier,
                {r.number, r.name, r.address, r.web, r.contact, r.phone, r.fax, r.email, r.profile}, caller);
}

bool addMember(QSqlDatabase db, const Member &r, Caller caller)
{
    return exec(db, InsertMember,
                {r.card, r.level, r.name, r.sex, r.address, r.employer, r.email, r.phone, r.motto, r.registered},
                caller);
}

bool addEmployee(QSqlDatabase db, const Employee &r, Caller caller)
{
    return exec(db, InsertEmployee,
                {r.account, r.name, r.sex, r.address, r.mobile, r.email, r.phone, r.motto, r.created}, caller);
}

// The password goes in exactly as the caller gives it; nothing here transforms it.
bool addLogin(QSqlDatabase db, const Login &r, Caller caller)
{
    return exec(db, InsertLogin, {r.account, r.password, r.role}, caller);
}

bool addDelivery(QSqlDatabase db, const Delivery &r, Caller caller)
{
    return exec(db, InsertDelivery,
                {r.supplier, r.title, r.quantity, r.unitPrice, r.discount, r.amount, r.when, r.note}, caller);
}

bool addPurchasePrice(QSqlDatabase db, const PurchasePrice &r, Caller caller)
{
    return exec(db, InsertPurchasePrice, {r.title, r.price, r.when}, caller);
}

bool addSale(QSqlDatabase db, const Sale &r, Caller caller)
{
    return exec(db, InsertSale, {r.title, r.quantity, r.card, r.discount, r.amount, r.date, r.note}, caller);
}

bool addReturn(QSqlDatabase db, const Return &r, Caller caller)
{
    return exec(db, InsertReturn,
                {r.supplier, r.title, r.price, r.quantity, r.amount, r.reason, r.when, r.note}, caller);
}

// The number is bound last, matching its place at the end of the column list rather than the
// front.
bool addFeedback(QSqlDatabase db, const Feedback &r, Caller caller)
{
    return exec(db, InsertFeedback,
                {r.name, r.standing, r.sex, r.employer, r.address, r.email, r.text, r.when, r.number}, caller);
}

bool addMemberPolicy(QSqlDatabase db, const MemberPolicy &r, Caller caller)
{
    // The threshold member fills the 会员标准 column; member names differ from column names, so only
    // the list order ties them together.
    return exec(db, InsertMemberPolicy, {r.level, r.threshold, r.discount, r.gift, r.note}, caller);
}

bool addShopProfile(QSqlDatabase db, const ShopProfile &r, Caller caller)
{
    return exec(db, InsertShopProfile,
                {r.name, r.profile, r.phone, r.mobile, r.email, r.contact, r.address, r.web, r.note}, caller);
}

} // namespace rows
