-- The shop's database: tables, views and the triggers that write through two of the views.
-- Laid by qlsw-laydb into a new file; the program itself never changes the schema. The file
-- keeps the version of its schema as its user_version (data::SchemaVersion, src/data/Connection.h):
-- raise it with every change to a table, view, trigger or index here (a comment changes nothing
-- in a file and needs none). qlsw-laydb brings a file of an earlier version up to date by
-- laying the views, triggers and indexes below anew over its rows, which needs no step of its own
-- as long as the tables stay as they are; a change to a table does.
--
-- Column kinds:
--   text, long text  TEXT, no length limit
--   whole number     INTEGER, refusing anything that is not an integer
--   decimal number   NUMERIC, refusing anything that is not a number ('12.5' is taken, 'abc' is not)
--   date and time    TEXT holding local time as yyyy-MM-dd HH:mm:ss
-- Text comparisons use SQLite's binary collation: every character, case and blank counts.
--
-- Admin holds no reference to 会员表 or 员工表 (nor they to Admin): a profile is written before
-- its login and a login is deleted before its profile, inside one transaction.

-- Login accounts. 用户ID is a member's 会员卡号 or an employee's 员工帐号; 用户密码 holds an
-- Argon2id hash, never the password itself.
CREATE TABLE Admin (
    用户ID   TEXT NOT NULL PRIMARY KEY,
    用户密码 TEXT,
    用户身份 TEXT
);

CREATE TABLE 会员表 (
    会员卡号 TEXT NOT NULL PRIMARY KEY,
    会员等级 TEXT,
    姓名     TEXT,
    性别     TEXT,
    地址     TEXT,
    单位     TEXT,
    电子邮件 TEXT,
    电话     TEXT,
    人生格言 TEXT,
    注册日期 TEXT
);

-- Employees; the role lives in Admin.用户身份 alone.
CREATE TABLE 员工表 (
    员工帐号 TEXT NOT NULL PRIMARY KEY,
    姓名     TEXT,
    性别     TEXT,
    地址     TEXT,
    手机     TEXT,
    电子邮件 TEXT,
    电话     TEXT,
    人生格言 TEXT,
    创建日期 TEXT
);

-- One row per star level, ★☆☆☆☆ to ★★★★★.
CREATE TABLE 会员政策 (
    会员级别 TEXT NOT NULL PRIMARY KEY,
    会员标准 INTEGER CHECK (typeof(会员标准) IN ('integer', 'null')),
    打折     NUMERIC CHECK (typeof(打折) IN ('integer', 'real', 'null')),
    赠送礼品 TEXT,
    备注     TEXT
);

-- Exactly one row.
CREATE TABLE 书店简介 (
    书店名称 TEXT,
    书店简介 TEXT,
    电话     TEXT,
    手机     TEXT,
    电子邮件 TEXT,
    联系人   TEXT,
    地址     TEXT,
    网址     TEXT,
    备注     TEXT
);

-- Feedback. 编号 fills itself; the program never writes it.
CREATE TABLE 客户反馈 (
    姓名     TEXT,
    身份     TEXT,
    性别     TEXT,
    单位     TEXT,
    地址     TEXT,
    电子邮件 TEXT,
    反馈信息 TEXT,
    反馈日期 TEXT,
    编号     INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE 供应商 (
    供应商编号 TEXT NOT NULL PRIMARY KEY,
    供应商     TEXT,
    地址       TEXT,
    网址       TEXT,
    联系人     TEXT,
    电话       TEXT,
    传真       TEXT,
    电子邮件   TEXT,
    单位简介   TEXT
);

-- Categories in two levels: a top-level row names itself as its parent, a sub-category names
-- its top-level row.
CREATE TABLE 图书分类 (
    图书分类号   TEXT NOT NULL PRIMARY KEY,
    图书分类     TEXT UNIQUE,
    所属父类编号 TEXT REFERENCES 图书分类 (图书分类号)
);

CREATE TABLE Book (
    图书编号   TEXT NOT NULL PRIMARY KEY,
    图书分类号 TEXT REFERENCES 图书分类 (图书分类号),
    书名       TEXT,
    出版社     TEXT,
    作者       TEXT,
    出版日期   TEXT,
    定价       NUMERIC CHECK (typeof(定价) IN ('integer', 'real', 'null')),
    版次       TEXT,
    ISBN       TEXT,
    丛书       TEXT,
    关键词     TEXT,
    内容简介   TEXT,
    库存量     INTEGER CHECK (typeof(库存量) IN ('integer', 'null')),
    入库时间   TEXT
);

-- Deliveries (stock-in).
CREATE TABLE 进书记录 (
    供应商编号 TEXT REFERENCES 供应商 (供应商编号),
    图书编号   TEXT REFERENCES Book (图书编号),
    数量       INTEGER CHECK (typeof(数量) IN ('integer', 'null')),
    单价       NUMERIC CHECK (typeof(单价) IN ('integer', 'real', 'null')),
    折扣       NUMERIC CHECK (typeof(折扣) IN ('integer', 'real', 'null')),
    金额       NUMERIC CHECK (typeof(金额) IN ('integer', 'real', 'null')),
    进书日期   TEXT,
    备注       TEXT
);

-- The latest purchase price of each title.
CREATE TABLE 图书进价表 (
    图书编号 TEXT NOT NULL PRIMARY KEY REFERENCES Book (图书编号),
    进价     NUMERIC CHECK (typeof(进价) IN ('integer', 'real', 'null')),
    进书日期 TEXT
);

-- Sales. 会员卡号 is "Guest" for a walk-in buyer; 日期 is the sale's date text (2003-3-30.).
CREATE TABLE 售书记录 (
    图书编号 TEXT REFERENCES Book (图书编号),
    数量     INTEGER CHECK (typeof(数量) IN ('integer', 'null')),
    会员卡号 TEXT,
    实际打折 NUMERIC CHECK (typeof(实际打折) IN ('integer', 'real', 'null')),
    实收金额 NUMERIC CHECK (typeof(实收金额) IN ('integer', 'real', 'null')),
    日期     TEXT,
    备注     TEXT
);

-- Returns to suppliers.
CREATE TABLE 退货记录 (
    供应商编号 TEXT REFERENCES 供应商 (供应商编号),
    图书编号   TEXT REFERENCES Book (图书编号),
    进价       NUMERIC CHECK (typeof(进价) IN ('integer', 'real', 'null')),
    退货数量   INTEGER CHECK (typeof(退货数量) IN ('integer', 'null')),
    金额       NUMERIC CHECK (typeof(金额) IN ('integer', 'real', 'null')),
    退货原因   TEXT,
    退货日期   TEXT,
    备注       TEXT
);

-- Every view carries the key of its rows in columns named qlsw_key…: the rowid of the ledger
-- or table it lists a row of (退货统计: its supplier and title pair). The program reads its grids a
-- block at a time in the order of that key, each block going on from the key of the last row
-- read, and never shows those columns.

-- Indexes for the screens' selections and the statistics:
--   a member's purchases, and the member level check of every member sale, which sums the
--   amounts of the card from the index alone;
--   the sales per title are summed from the index alone;
--   the date selections are LIKE patterns ('2026-11-%'), which only an index that ignores case
--   can serve (the date texts hold no letters, so nothing else changes); it carries what the
--   period totals sum, so they read the index alone;
--   the deliveries and returns of a title: a return looks up the deliveries of one title from
--   one supplier, and a title's removal checks that no ledger names it;
--   a category's titles.
CREATE INDEX 售书记录_会员卡号 ON 售书记录 (会员卡号, 实收金额);
CREATE INDEX 售书记录_图书编号 ON 售书记录 (图书编号, 数量, 实收金额);
CREATE INDEX 售书记录_日期 ON 售书记录 (日期 COLLATE NOCASE, 图书编号, 数量, 实收金额);
-- The first and the last sale of each day, as booked: the bounds of a period's sales, which
-- 基本统计 lists in booking order from the first to the last (src/sales/SalesTotalQueries.cpp).
CREATE INDEX 售书记录_日期顺序 ON 售书记录 (日期 COLLATE NOCASE);
CREATE INDEX 进书记录_图书编号 ON 进书记录 (图书编号);
CREATE INDEX 退货记录_图书编号 ON 退货记录 (图书编号);
-- The ledgers by supplier and title pair, a missing number taken as -1 (which no stored text
-- equals), with what 退货统计 sums: its pairs are read in key order from these, a block at a
-- time, and a pair's sums from its own entries.
CREATE INDEX 进书记录_供应商图书 ON 进书记录 (coalesce(供应商编号, -1), coalesce(图书编号, -1), 数量);
CREATE INDEX 退货记录_供应商图书 ON 退货记录 (coalesce(供应商编号, -1), coalesce(图书编号, -1), 退货数量, 金额);
CREATE INDEX Book_图书分类号 ON Book (图书分类号);

-- The catalogue as readers see it: every title with its category's name.
CREATE VIEW 读者查询 AS
SELECT b.图书编号 AS 图书编号,
       b.书名     AS 书名,
       b.作者     AS 作者,
       b.出版社   AS 出版社,
       c.图书分类 AS 图书分类,
       b.关键词   AS 关键词,
       b.ISBN     AS ISBN,
       b.内容简介 AS 内容简介,
       b.丛书     AS 丛书,
       b.版次     AS 版次,
       b.出版日期 AS 出版日期,
       b.定价     AS 定价,
       b.库存量   AS 库存量,
       b.rowid    AS qlsw_key
FROM Book AS b
LEFT JOIN 图书分类 AS c ON c.图书分类号 = b.图书分类号;

-- Every sale, with the title and the buyer's name where known.
CREATE VIEW 售书查询 AS
SELECT s.图书编号 AS 图书编号,
       b.书名     AS 书名,
       s.数量     AS 数量,
       s.会员卡号 AS 会员卡号,
       m.姓名     AS 会员姓名,
       s.实际打折 AS 实际打折,
       s.实收金额 AS 实收金额,
       s.日期     AS 日期,
       s.备注     AS 备注,
       s.rowid    AS qlsw_key
FROM 售书记录 AS s
LEFT JOIN Book AS b ON b.图书编号 = s.图书编号
LEFT JOIN 会员表 AS m ON m.会员卡号 = s.会员卡号;

-- Every delivery, with the supplier's name and the title.
CREATE VIEW 进书查询 AS
SELECT d.供应商编号 AS 供应商编号,
       g.供应商     AS 供应商名称,
       d.图书编号   AS 图书编号,
       b.书名       AS 书名,
       d.数量       AS 数量,
       d.单价       AS 单价,
       d.折扣       AS 折扣,
       d.金额       AS 金额,
       d.进书日期   AS 进书日期,
       d.备注       AS 备注,
       d.rowid      AS qlsw_key
FROM 进书记录 AS d
LEFT JOIN 供应商 AS g ON g.供应商编号 = d.供应商编号
LEFT JOIN Book AS b ON b.图书编号 = d.图书编号;

-- Every return, with the supplier's name and the title.
CREATE VIEW 退货查询 AS
SELECT r.供应商编号 AS 供应商编号,
       g.供应商     AS 供应商名称,
       r.图书编号   AS 图书编号,
       b.书名       AS 书名,
       r.进价       AS 进价,
       r.退货数量   AS 退货数量,
       r.金额       AS 金额,
       r.退货原因   AS 退货原因,
       r.退货日期   AS 退货日期,
       r.备注       AS 备注,
       r.rowid      AS qlsw_key
FROM 退货记录 AS r
LEFT JOIN 供应商 AS g ON g.供应商编号 = r.供应商编号
LEFT JOIN Book AS b ON b.图书编号 = r.图书编号;

-- One row per sale with the title's latest purchase price (empty when it has none), for the
-- totals and the profit of a day, month or year; listed as the sales were booked.
CREATE VIEW 基本统计 AS
SELECT s.图书编号 AS 图书编号,
       b.书名     AS 书名,
       s.日期     AS 日期,
       s.数量     AS 数量,
       s.实收金额 AS 实收金额,
       p.进价     AS 进价,
       s.rowid    AS qlsw_key
FROM 售书记录 AS s
LEFT JOIN Book AS b ON b.图书编号 = s.图书编号
LEFT JOIN 图书进价表 AS p ON p.图书编号 = s.图书编号;

-- Employees with the role of their login. Written through by the trigger below.
CREATE VIEW 员工信息 AS
SELECT e.员工帐号 AS 员工帐号,
       a.用户身份 AS 用户身份,
       e.性别     AS 性别,
       e.姓名     AS 姓名,
       e.手机     AS 手机,
       e.电话     AS 电话,
       e.地址     AS 地址,
       e.电子邮件 AS 电子邮件,
       e.人生格言 AS 人生格言,
       e.创建日期 AS 创建日期,
       e.rowid    AS qlsw_key
FROM 员工表 AS e
LEFT JOIN Admin AS a ON a.用户ID = e.员工帐号;

-- An edit through 员工信息 changes the profile only; the account and the role stay as they are.
CREATE TRIGGER 员工信息_修改 INSTEAD OF UPDATE ON 员工信息
BEGIN
    UPDATE 员工表
    SET 姓名     = NEW.姓名,
        性别     = NEW.性别,
        手机     = NEW.手机,
        电话     = NEW.电话,
        地址     = NEW.地址,
        电子邮件 = NEW.电子邮件,
        人生格言 = NEW.人生格言,
        创建日期 = NEW.创建日期
    WHERE 员工帐号 = OLD.员工帐号;
END;

-- The feedback records as the workspaces list and append them.
CREATE VIEW 反馈信息 AS
SELECT 姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期, 编号 AS qlsw_key
FROM 客户反馈;

CREATE TRIGGER 反馈信息_添加 INSTEAD OF INSERT ON 反馈信息
BEGIN
    INSERT INTO 客户反馈 (姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期)
    VALUES (NEW.姓名, NEW.身份, NEW.性别, NEW.单位, NEW.地址, NEW.电子邮件, NEW.反馈信息, NEW.反馈日期);
END;

-- Stock per title, valued at the latest purchase price and at the list price. The values are
-- empty where the price is not known. Money is counted in whole ten-thousandths of a yuan and
-- divided once, as the period totals are (src/sales/SalesTotalQueries.cpp), so that no screen rounds to cents
-- what another shows exactly.
CREATE VIEW 库存统计 AS
SELECT b.图书编号 AS 图书编号,
       b.书名     AS 书名,
       b.库存量   AS 库存量,
       p.进价     AS 进价,
       CAST(round(p.进价 * 10000) AS INTEGER) * b.库存量 / 10000.0 AS 库存进价金额,
       b.定价     AS 定价,
       CAST(round(b.定价 * 10000) AS INTEGER) * b.库存量 / 10000.0 AS 库存定价金额,
       b.rowid    AS qlsw_key
FROM Book AS b
LEFT JOIN 图书进价表 AS p ON p.图书编号 = b.图书编号;

-- Sales per title; a title never sold shows 0 copies and 0 元. The sums are taken per title
-- from the index of the sales by title, so that a block of titles costs its titles' sales only;
-- the amounts in whole ten-thousandths, divided once.
CREATE VIEW 售书统计 AS
SELECT b.图书编号 AS 图书编号,
       b.书名     AS 书名,
       (SELECT coalesce(sum(s.数量), 0) FROM 售书记录 AS s WHERE s.图书编号 = b.图书编号) AS 售出数量,
       (SELECT coalesce(sum(CAST(round(s.实收金额 * 10000) AS INTEGER)), 0) FROM 售书记录 AS s
        WHERE s.图书编号 = b.图书编号) / 10000.0 AS 实收金额合计,
       b.rowid    AS qlsw_key
FROM Book AS b;

-- Returns per supplier and title, for every pair that was delivered or returned; a pair with
-- no returns shows 0 copies and 0 元 beside the copies delivered, the amounts in whole
-- ten-thousandths divided once. Its key is the pair itself, a missing number taken as -1 (which
-- no stored text equals), and each pair's sums are taken from the entries of that key, a
-- missing number's too. Its grid reads it a block at a time through statements of its own
-- (src/sales/ReturnStatisticsQueries.cpp, in the shape of src/data/BlockStatements.h): the same
-- columns over the pairs of one block only.
CREATE VIEW 退货统计 AS
SELECT nullif(k.k1, -1) AS 供应商编号,
       g.供应商         AS 供应商名称,
       nullif(k.k2, -1) AS 图书编号,
       b.书名           AS 书名,
       (SELECT coalesce(sum(d.数量), 0) FROM 进书记录 AS d
        WHERE coalesce(d.供应商编号, -1) = k.k1 AND coalesce(d.图书编号, -1) = k.k2) AS 进书数量,
       (SELECT coalesce(sum(r.退货数量), 0) FROM 退货记录 AS r
        WHERE coalesce(r.供应商编号, -1) = k.k1 AND coalesce(r.图书编号, -1) = k.k2) AS 退货数量,
       (SELECT coalesce(sum(CAST(round(r.金额 * 10000) AS INTEGER)), 0) FROM 退货记录 AS r
        WHERE coalesce(r.供应商编号, -1) = k.k1 AND coalesce(r.图书编号, -1) = k.k2) / 10000.0 AS 退货金额,
       k.k1             AS qlsw_key_1,
       k.k2             AS qlsw_key_2
FROM (SELECT coalesce(供应商编号, -1) AS k1, coalesce(图书编号, -1) AS k2 FROM 进书记录
      UNION
      SELECT coalesce(供应商编号, -1), coalesce(图书编号, -1) FROM 退货记录) AS k
LEFT JOIN 供应商 AS g ON g.供应商编号 = nullif(k.k1, -1)
LEFT JOIN Book AS b ON b.图书编号 = nullif(k.k2, -1);
