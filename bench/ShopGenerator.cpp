/*
 * Builds a complete sample bookshop database from a seed and a scale. generateShop checks the
 * options, runs an external tool that lays out the schema in a new file, opens that file with
 * SQLite and hands it to fill, deleting the files if anything fails. fill first draws a Plan:
 * prices, deliveries in time order, sales spread over the days, and returns of copies still in
 * stock. That way each title's final stock and each member's spending are known before the rows
 * that carry them are written. One seeded Dice is shared by the plan and by every writer, and the
 * writers run in a fixed order, so the drawn rows follow from the seed and options. Failed
 * statements throw Failure, which generateShop catches and returns as its message.
 */
#include "ShopGenerator.h"

#include "Statement.h"

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/Password.h"
#include "session/Logins.h"
#include "session/MemberLevels.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>
#include <random>
#include <vector>

namespace bench {

namespace {

// --- word pools ------------------------------------------------------------------------------

struct TopCategory {
    // Serves both as the top level's category number and as the prefix of its sub-categories'
    // numbers. Each sub gets the code plus its 1-based position, so the third sub of "B" becomes
    // "B3".
    const char *code;
    const char *name;
    std::vector<const char *> subs;
};

// A function-local static, built once on the first call and shared by every later call.
const std::vector<TopCategory> &categoryTree()
{
    static const std::vector<TopCategory> tree = {
        {"B", "哲学宗教", {"哲学理论", "中国哲学", "西方哲学", "伦理学", "宗教"}},
        {"C", "社会科学", {"社会学", "人口学", "管理学", "心理学"}},
        {"D", "政治法律", {"政治理论", "国际关系", "法律"}},
        {"E", "军事", {"军事理论", "军事史"}},
        {"F", "经济", {"经济理论", "金融投资", "企业管理", "市场营销"}},
        {"G", "文化教育", {"教育理论", "中小学教辅", "考试", "体育"}},
        {"H", "语言文字", {"汉语", "英语", "日语", "词典"}},
        {"I", "文学", {"中国当代小说", "中国古典文学", "外国小说", "散文随笔", "诗歌", "儿童文学"}},
        {"J", "艺术", {"绘画", "书法篆刻", "音乐", "摄影", "电影"}},
        {"K", "历史地理", {"中国史", "世界史", "人物传记", "地理"}},
        {"N", "自然科学", {"科普读物", "科学史"}},
        {"O", "数理化", {"数学", "物理", "化学"}},
        {"Q", "生物科学", {"植物学", "动物学"}},
        {"R", "医药卫生", {"中医", "临床医学", "保健养生"}},
        {"S", "农业科学", {"园艺", "畜牧"}},
        {"T", "工业技术", {"计算机", "电子通信", "建筑", "机械"}},
        {"TS", "生活", {"烹饪美食", "家居", "旅游"}},
    };
    return tree;
}

// The pools are drawn from uniformly by Dice::pick, and titleText pairs them, so the pool sizes
// bound how many distinct titles can come up.
const std::vector<const char *> Adjectives = {
    "寂静的", "遥远的", "温暖的", "消失的", "燃烧的", "沉默的", "自由的", "孤独的", "平凡的", "伟大的",
    "看不见的", "最后的", "永恒的", "漫长的", "古老的", "年轻的", "明亮的", "迷失的", "美丽的", "流动的",
    "无尽的", "秘密的", "寒冷的", "蓝色的", "金色的", "北方的", "南方的", "失落的", "重生的", "简单的",
};
const std::vector<const char *> Nouns = {
    "春天", "河流", "故事", "城市", "世界", "时间", "记忆", "森林", "海洋", "星空",
    "故乡", "岁月", "远方", "灯塔", "花园", "山谷", "草原", "旅程", "梦想", "童年",
    "家园", "雪山", "月光", "岛屿", "秘密", "生活", "青春", "少年", "日记", "信件",
    "战争", "和平", "文明", "历史", "自然", "宇宙", "生命", "风景", "传说", "诗篇",
};
const std::vector<const char *> Subjects = {
    "数据结构", "操作系统", "计算机网络", "数据库原理", "程序设计", "人工智能", "机器学习", "软件工程",
    "高等数学", "线性代数", "概率论", "大学物理", "有机化学", "中国历史", "世界历史", "中国哲学",
    "西方哲学", "经济学", "管理学", "心理学", "社会学", "市场营销", "会计学", "金融学",
    "中医基础", "临床诊断", "家常菜", "园艺栽培", "摄影技巧", "书法入门", "素描基础", "英语语法",
    "汉语词汇", "日语会话", "建筑设计", "机械制图", "电路分析", "通信原理", "天文学", "植物图鉴",
};
const std::vector<const char *> Suffixes = {
    "教程", "导论", "概论", "简史", "原理", "入门", "精讲", "实践", "基础", "手册",
    "十讲", "通识", "百问", "指南", "研究", "新编", "详解", "案例", "精要", "全书",
};
const std::vector<const char *> Places = {
    "北京", "上海", "长安", "江南", "西湖", "敦煌", "黄河", "长江", "岭南", "塞北",
    "巴黎", "伦敦", "东京", "草原", "边城", "小镇", "胡同", "海边", "山村", "老街",
};
const std::vector<const char *> Surnames = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭",
    "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹", "彭", "曾",
    "肖", "田", "董", "袁", "潘", "于", "蒋", "蔡", "余", "杜", "叶", "程", "苏", "魏", "吕", "丁",
};
const std::vector<const char *> GivenChars = {
    "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明",
    "超", "秀", "霞", "平", "刚", "桂", "英", "华", "玉", "萍", "红", "鹏", "辉", "建", "文", "斌",
    "宇", "浩", "凯", "晨", "欣", "怡", "佳", "琳", "雪", "梅", "晓", "海", "峰", "波", "宁", "然",
};
const std::vector<const char *> Publishers = {
    "人民文学出版社", "商务印书馆", "中华书局", "生活·读书·新知三联书店", "上海译文出版社",
    "作家出版社", "译林出版社", "北京大学出版社", "清华大学出版社", "高等教育出版社",
    "机械工业出版社", "电子工业出版社", "人民邮电出版社", "科学出版社", "中信出版社",
    "上海古籍出版社", "浙江文艺出版社", "长江文艺出版社", "湖南文艺出版社", "广西师范大学出版社",
    "人民出版社", "中国人民大学出版社", "化学工业出版社", "人民卫生出版社", "中国农业出版社",
    "少年儿童出版社", "接力出版社", "外语教学与研究出版社", "中国青年出版社", "南海出版公司",
};
// Feeds both the keyword column and the two adjectives of each title's description in writeTitles.
const std::vector<const char *> KeyWords = {
    "经典", "畅销", "获奖", "名家", "小说", "散文", "历史", "哲学", "科普", "教材", "考试", "入门",
    "进阶", "实用", "图解", "少儿", "青春", "悬疑", "爱情", "成长", "传记", "旅行", "美食", "健康",
    "编程", "管理", "投资", "心理", "艺术", "摄影", "诗歌", "文化", "科学", "自然", "修订", "珍藏",
};
const std::vector<const char *> Series = {
    "汉译世界学术名著丛书", "中国文库", "大家小书", "走向未来丛书", "新知文库", "世界文学名著",
    "计算机科学丛书", "图灵程序设计丛书", "少年科学馆", "中国历史文化丛书", "名家散文典藏", "经济科学译丛",
};
const std::vector<const char *> Cities = {
    "北京", "上海", "广州", "深圳", "杭州", "南京", "武汉", "成都", "西安", "重庆", "天津", "苏州",
    "长沙", "郑州", "青岛", "济南", "沈阳", "大连", "厦门", "昆明",
};
const std::vector<const char *> Roads = {
    "人民路", "解放路", "中山路", "建设路", "和平路", "文化路", "青年路", "胜利路", "长江路", "新华路",
    "学府路", "光明路", "朝阳路", "幸福路", "花园路",
};
const std::vector<const char *> Firms = {
    "新华图书发行", "博文书业", "文轩图书", "百川图书", "世纪书源", "联合图书", "华夏书业", "东方图书",
    "天一文化", "鸿儒图书", "学海书业", "书香文化",
};
// "无" is listed twice, so it comes up twice as often as any other employer.
const std::vector<const char *> Employers = {
    "无", "无", "第一中学", "市图书馆", "人民医院", "科技公司", "设计院", "师范大学", "银行", "出版社",
    "研究所", "贸易公司", "自由职业", "区政府", "电视台",
};
const std::vector<const char *> Mottos = {
    "读书使人进步", "开卷有益", "书山有路勤为径", "知识就是力量", "活到老，学到老", "无",
    "腹有诗书气自华", "博观而约取，厚积而薄发", "好读书，不求甚解", "书中自有黄金屋",
};
const std::vector<const char *> Reasons = {
    "印刷质量问题", "运输途中破损", "滞销退货", "发错品种", "版本错误", "装订错误", "数量多发",
};
const std::vector<const char *> Opinions = {
    "希望能多进一些计算机方面的新书。", "店里的阅读区很安静，非常喜欢。", "收银台排队时间有点长。",
    "建议延长周末的营业时间。", "会员折扣很实惠，希望继续保持。", "有几本书的塑封破了，请注意检查。",
    "希望增加儿童绘本的品种。", "店员服务热情，找书很快。", "预订的书到货比较慢。",
    "能否提供送书上门服务？", "书架上的分类标签不太清楚。", "希望定期举办读书会活动。",
};

// --- random choices ----------------------------------------------------------------------------

class Dice
{
public:
    // Every draw anywhere advances this one engine. Adding, removing or reordering a draw shifts
    // every value drawn after it.
    explicit Dice(quint64 seed) : m_engine(seed) {}
    // A double in [0, 1).
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    // Both ends are included, so between(1, 3) can give 1, 2 or 3. The standard distribution
    // requires low ≤ high.
    qint64 between(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(m_engine); }
    // With p = 0.6 about six draws in ten are true; p ≥ 1 is always true and p ≤ 0 never.
    bool chance(double p) { return unit() < p; }
    // The pool must not be empty: its last index is size − 1.
    template<typename T> const T &pick(const std::vector<T> &pool) { return pool[size_t(between(0, qint64(pool.size()) - 1))]; }
    // An index in [0, n) that favours the low end: popular titles, loyal members.
    qint64 skewed(qint64 n, double power) { return std::min<qint64>(n - 1, qint64(double(n) * std::pow(unit(), power))); }
    // Exposed so that std::shuffle in makePlan draws from the same seeded sequence as everything
    // else.
    std::mt19937_64 &engine() { return m_engine; }

private:
    std::mt19937_64 m_engine;
};

// A word of the pools as text.
QString w(const char *s) { return QString::fromUtf8(s); }

// Rounds to two decimals, e.g. 62.4 × 0.85 = 53.04. Every stored amount and unit price passes
// through here.
double cents(double value) { return std::round(value * 100.0) / 100.0; }

// A surname and one given character, with a second given character six times in ten.
QString personName(Dice &dice)
{
    QString name = QString::fromUtf8(dice.pick(Surnames)) + QString::fromUtf8(dice.pick(GivenChars));
    if (dice.chance(0.6))
        name += QString::fromUtf8(dice.pick(GivenChars));
    return name;
}

// A city, a road and a house number from 1 to 399.
QString address(Dice &dice)
{
    return QStringLiteral("%1市%2%3号").arg(QString::fromUtf8(dice.pick(Cities)), QString::fromUtf8(dice.pick(Roads)))
        .arg(dice.between(1, 399));
}

// Eleven digits: a 1, two digits from 30 to 89, and eight digits zero-padded so that small draws
// keep the length.
QString phone(Dice &dice)
{
    return QStringLiteral("1%1%2").arg(dice.between(30, 89)).arg(dice.between(0, 99999999), 8, 10, QLatin1Char('0'));
}

// Six title shapes. Cases 2 and 3 share the subject-and-suffix shape, so it comes up a third of
// the time.
QString titleText(Dice &dice)
{
    QString title;
    switch (dice.between(0, 5)) {
    case 0: title = w(dice.pick(Adjectives)) + w(dice.pick(Nouns)); break;
    case 1: title = w(dice.pick(Nouns)) + QStringLiteral("与") + w(dice.pick(Nouns)); break;
    case 2:
    case 3: title = w(dice.pick(Subjects)) + w(dice.pick(Suffixes)); break;
    case 4: title = w(dice.pick(Places)) + w(dice.pick(Nouns)); break;
    default: title = w(dice.pick(Nouns)) + QStringLiteral("之") + w(dice.pick(Nouns)); break;
    }
    // One draw decides the ending: below 0.06 a volume mark (6%), from 0.06 to 0.10 a
    // revised-edition mark (4%), otherwise none.
    const double r = dice.unit();
    if (r < 0.06)
        title += QStringLiteral("（第%1卷）").arg(dice.between(1, 6));
    else if (r < 0.10)
        title += QStringLiteral("（修订版）");
    return title;
}

QString isbn(Dice &dice)
{
    // 978-7, a publisher of three digits, a title of five, and the check digit of ISBN-13.
    const QString digits = QStringLiteral("9787%1%2").arg(dice.between(100, 999)).arg(dice.between(0, 99999), 5, 10, QLatin1Char('0'));
    // ISBN-13 weights alternate 1, 3, 1, 3. For the twelve digits 978710012345 the weighted sum is
    // 93.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += (digits.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    // The outer % 10 turns a sum already ending in 0 into check digit 0 rather than 10; a sum of
    // 93 gives 7.
    const int check = (10 - sum % 10) % 10;
    // Groups the thirteen digits as prefix-group-publisher-title-check.
    return QStringLiteral("%1-%2-%3-%4-%5").arg(digits.left(3), digits.mid(3, 1), digits.mid(4, 3), digits.mid(7, 5)).arg(check);
}

// second counts from midnight. The callers keep it inside the day, since QTime::addSecs would wrap
// past midnight.
QString stamp(const QDate &day, int second)
{
    return data::storedTime(QDateTime(day, QTime(0, 0).addSecs(second)));
}

// A moment of a day within opening hours.
QString stamp(const QDate &day, Dice &dice)
{
    // Any second from 08:00:00 to 20:59:59.
    return stamp(day, int(dice.between(8 * 3600, 21 * 3600 - 1)));
}

// --- the engine ------------------------------------------------------------------------------

struct Failure : std::exception {
    // The message lives in text; what() is not overridden, so catchers take Failure and read text.
    explicit Failure(QString why) : text(std::move(why)) {}
    QString text;
};

// A statement of the fill that cannot be prepared or run ends the fill with the engine's message.
void check(const Statement &statement)
{
    // A non-empty error right after construction means the statement could not be prepared.
    if (!statement.error().isEmpty())
        throw Failure(statement.error());
}

// Writes the row whose values are bound.
void write(Statement &row)
{
    // Called with the statement after its values are bound by the chained calls; a failed run ends
    // the fill with the statement's error.
    if (!row.run())
        throw Failure(row.error());
}

// Turns a failed plain SQL command into a Failure, so fill needs no error checks of its own.
void execute(sqlite3 *db, const char *sql)
{
    QString error;
    if (!bench::execute(db, sql, error))
        throw Failure(error);
}

// The member levels with their thresholds, in the order of the upgrade walk.
std::vector<std::pair<QString, qint64>> memberPolicy(sqlite3 *db)
{
    // The thresholds come from the 会员政策 rows already in the laid-out file, read in the order of
    // members::starLevels. writeMembers keeps the last level whose threshold a total reaches, so
    // this order decides each member's level.
    std::vector<std::pair<QString, qint64>> policy;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 会员标准 FROM 会员政策 WHERE 会员级别 = ?", -1, &stmt, nullptr) != SQLITE_OK)
        throw Failure(QString::fromUtf8(sqlite3_errmsg(db)));
    for (const QString &level : members::starLevels()) {
        const QByteArray text = level.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since the QByteArray is gone after each
        // pass of the loop.
        sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        // A level with no row ends the fill; the statement is finalized first so it is not left
        // open.
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            sqlite3_finalize(stmt);
            throw Failure(QStringLiteral("会员政策中没有 %1").arg(level));
        }
        // Thresholds are rounded to whole numbers, matching the whole totals they are compared
        // with in writeMembers.
        policy.emplace_back(level, qint64(std::nearbyint(sqlite3_column_double(stmt, 0))));
        // Resetting lets the same prepared statement run again with the next level bound.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return policy;
}

// --- the plan: every number first, so that the stock is known before the titles are written ---

struct Delivery {
    // title and supplier are 0-based indexes, turned into numbers such as TS0000001 only when
    // written.
    int title;
    int supplier;
    int quantity;
    double unitPrice;
    double discount;
    int day;            // days after the first day of sales (negative: the opening stock)
    int second;         // of the day, within opening hours
};

// amount is already rounded to cents; day is an offset from the first day of sales.
struct Sale {
    int title;
    int quantity;
    int member;         // -1: a walk-in buyer
    double discount;
    double amount;
    int day;
};

// delivery indexes plan.deliveries after its sort by time, not the order of generation.
struct Return {
    int delivery;
    int quantity;
    int day;
};

// Every per-title vector is indexed by the 0-based title. stock ends as what is left after every
// planned sale and return, and it is written as the title's stock.
struct Plan {
    std::vector<double> listPrice;
    std::vector<Delivery> deliveries;
    std::vector<Sale> sales;
    std::vector<Return> returns;
    std::vector<qint64> stock;
    std::vector<int> latestDelivery;   // per title, -1 when never delivered
    std::vector<int> firstDelivery;
    std::vector<double> memberTotal;
};

// Draws in a fixed order: prices, popularity shuffle, deliveries, sales, returns. Reordering them
// changes the shop a seed makes.
Plan makePlan(const ShopSize &size, int days, Dice &dice)
{
    Plan plan;
    const qint64 titles = size.titles;
    plan.listPrice.resize(size_t(titles));
    for (double &price : plan.listPrice)
        price = double(dice.between(12, 160)) + (dice.chance(0.5) ? 0.0 : 0.8);

    // Popularity: a random order of the titles, the first ones selling most.
    std::vector<int> byPopularity(static_cast<size_t>(titles));
    std::iota(byPopularity.begin(), byPopularity.end(), 0);
    std::shuffle(byPopularity.begin(), byPopularity.end(), dice.engine());
    // skewed(n, 2.0) takes u² × n for a uniform u, so with 100 titles a draw of 0.5 gives position
    // 25. Half of all picks land in the first quarter of the shuffled order.
    const auto popularTitle = [&] { return byPopularity[size_t(dice.skewed(titles, 2.0))]; };

    // Deliveries: the opening stock of every title before the first day, then restocking.
    const auto delivery = [&](int title, int day, int low, int high) {
        // The unit price is 50% to 75% of list price in cents, so a 40.0 title costs 20.00 to
        // 30.00. The discount is 1.0 seven times in ten, else 0.9, and the moment falls within
        // opening hours.
        const double price = plan.listPrice[size_t(title)];
        return Delivery{title, int(dice.between(0, size.suppliers - 1)), int(dice.between(low, high)),
                        cents(price * (0.5 + 0.25 * dice.unit())), dice.chance(0.7) ? 1.0 : 0.9, day,
                        int(dice.between(8 * 3600, 21 * 3600 - 1))};
    };
    // The first min(titles, deliveries) deliveries stock titles 0, 1, 2… 1 to 90 days before the
    // first day. Titles beyond that count get no delivery and start at zero stock.
    const qint64 opening = std::min(titles, size.deliveries);
    for (qint64 i = 0; i < opening; ++i)
        plan.deliveries.push_back(delivery(int(i), -int(dice.between(1, 90)), 20, 120));
    // Restocking runs only when there are more deliveries than titles. It favours popular titles
    // on any day of the range.
    for (qint64 i = opening; i < size.deliveries; ++i)
        plan.deliveries.push_back(delivery(popularTitle(), int(dice.between(0, days - 1)), 20, 200));
    // The sort must come before the loop below, because latestDelivery, firstDelivery and
    // Return::delivery all index this time order. Equal moments keep their generation order.
    std::stable_sort(plan.deliveries.begin(), plan.deliveries.end(), [](const Delivery &a, const Delivery &b) {
        return a.day != b.day ? a.day < b.day : a.second < b.second;
    });

    plan.stock.assign(size_t(titles), 0);
    plan.latestDelivery.assign(size_t(titles), -1);
    plan.firstDelivery.assign(size_t(titles), -1);
    // Walking in time order leaves latestDelivery at the last delivery of each title and
    // firstDelivery at its earliest.
    for (size_t i = 0; i < plan.deliveries.size(); ++i) {
        const Delivery &d = plan.deliveries[i];
        plan.stock[size_t(d.title)] += d.quantity;
        plan.latestDelivery[size_t(d.title)] = int(i);
        if (plan.firstDelivery[size_t(d.title)] < 0)
            plan.firstDelivery[size_t(d.title)] = int(i);
    }

    // Sales, day by day, more at the weekend and a little more every year.
    std::vector<double> weight(static_cast<size_t>(days));
    // Weights grow linearly to about 1.15 by the end, and days whose offset from the first day has
    // d % 7 of 5 or 6 count 1.4 times as much.
    for (int d = 0; d < days; ++d)
        weight[size_t(d)] = (1.0 + 0.15 * d / days) * (d % 7 >= 5 ? 1.4 : 1.0);
    const double allWeight = std::accumulate(weight.begin(), weight.end(), 0.0);
    plan.memberTotal.assign(size_t(size.members), 0.0);
    plan.sales.reserve(size_t(size.sales));
    // The running share sets how many sales exist by the end of each day. With 10 sales over two
    // days weighted 1.0 and 1.075, day 0 ends at round(10 × 1.0 / 2.075) = 5 and day 1 at 10.
    double share = 0.0;
    for (int d = 0; d < days; ++d) {
        share += weight[size_t(d)];
        // The cap keeps rounding from overshooting the planned count on the last day.
        const qint64 until = std::min(size.sales, qint64(std::llround(double(size.sales) * share / allWeight)));
        while (qint64(plan.sales.size()) < until) {
            // One copy eight times in ten, else two or three.
            const int quantity = dice.chance(0.8) ? 1 : int(dice.between(2, 3));
            int title = popularTitle();
            // Up to eight more popular picks are tried before giving up on the popular order.
            for (int tries = 0; tries < 8 && plan.stock[size_t(title)] < quantity; ++tries)
                title = popularTitle();
            if (plan.stock[size_t(title)] < quantity) {
                // Sold out: the next title on the shelf that has the copies.
                int next = title;
                // Walks forward through the title numbers, wrapping past the last, until a title
                // with enough copies turns up or the walk is back where it began.
                do
                    next = int((next + 1) % titles);
                while (next != title && plan.stock[size_t(next)] < quantity);
                // No title anywhere holds the copies, so the plan cannot place every sale and the
                // fill ends.
                if (plan.stock[size_t(next)] < quantity)
                    throw Failure(QStringLiteral("库存不足以安排全部售书记录"));
                title = next;
            }
            plan.stock[size_t(title)] -= quantity;
            // A third of sales go to members when there are any; the rest are walk-ins.
            const bool member = size.members > 0 && dice.chance(1.0 / 3.0);
            static const std::vector<double> memberDiscounts = {1.0, 0.95, 0.9, 0.85, 0.8};
            // Members get one of five discounts evenly; walk-ins pay full price 85% of the time,
            // else 0.9.
            const double discount = member ? dice.pick(memberDiscounts) : (dice.chance(0.85) ? 1.0 : 0.9);
            const double amount = cents(plan.listPrice[size_t(title)] * quantity * discount);
            // Members are also skewed toward low indexes, less steeply than titles (power 1.5).
            const int buyer = member ? int(dice.skewed(size.members, 1.5)) : -1;
            if (buyer >= 0)
                plan.memberTotal[size_t(buyer)] += amount;
            plan.sales.push_back(Sale{title, quantity, buyer, discount, amount, d});
        }
    }

    // Returns of delivered copies still in stock, after their delivery.
    plan.returns.reserve(size_t(size.returns));
    // A random delivery is drawn and skipped if its title has nothing left. misses is never reset,
    // so more than 1000 × (returns + 1) skips in total end the fill. With no deliveries the loop
    // does not run.
    for (qint64 i = 0, misses = 0; i < size.returns && !plan.deliveries.empty(); ) {
        const int which = int(dice.between(0, qint64(plan.deliveries.size()) - 1));
        const Delivery &d = plan.deliveries[size_t(which)];
        qint64 &left = plan.stock[size_t(d.title)];
        if (left <= 0) {
            if (++misses > 1000 * (size.returns + 1))
                throw Failure(QStringLiteral("库存不足以安排全部退货记录"));
            continue;
        }
        // At most what the title still holds, so stock never goes negative.
        const int quantity = int(std::min<qint64>(left, dice.between(1, 5)));
        left -= quantity;
        // Opening deliveries have negative days, so their returns can fall on any day from 0. A
        // delivery on day 10 allows days 11 onward; one on the last day clamps to that same day.
        const int earliest = std::min(std::max(d.day + 1, 0), days - 1);   // after the delivery's day
        plan.returns.push_back(Return{which, quantity, int(dice.between(earliest, days - 1))});
        ++i;
    }
    // Returns are written in day order; a stable sort keeps draw order within a day.
    std::stable_sort(plan.returns.begin(), plan.returns.end(),
                     [](const Return &a, const Return &b) { return a.day < b.day; });
    return plan;
}

// The width is a minimum, so titleNumber(0) gives TS0000001, and numbers wider than the width keep
// all their digits.
QString code(const char *prefix, qint64 number, int width)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

QString titleNumber(qint64 i) { return code("TS", i + 1, 7); }
QString supplierNumber(qint64 i) { return code("GYS", i + 1, 4); }
QString memberCard(qint64 i) { return code("HY", i + 1, 6); }
QString employeeAccount(qint64 i) { return code("YG", i + 1, 3); }

// --- writing ---------------------------------------------------------------------------------

// What the rows of every table are made of. The tables are written in one order, each drawing
// on the dice in turn, so that a seed always makes the same shop.
struct Shop {
    // Holds the size, plan and dice by reference; they are locals of fill and outlive every
    // writer.
    sqlite3 *db;
    const ShopSize &size;
    const Plan &plan;
    Dice &dice;
    QDate first;        // the first day of sales
    int days;
    // Negative offsets give days before the first day of sales, as opening deliveries use.
    QDate dayOf(int offset) const { return first.addDays(offset); }
};

// Categories: every top level names itself as its parent; titles go into the sub-categories,
// which are answered.
std::vector<QString> writeCategories(const Shop &shop)
{
    // Top levels name themselves as parent. The returned sub-category codes are in tree order, and
    // titles are assigned only to these.
    std::vector<QString> leafCategories;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 图书分类 (图书分类号, 图书分类, 所属父类编号) VALUES (?, ?, ?)"));
    check(insert);
    for (const TopCategory &top : categoryTree()) {
        write(insert.text(w(top.code)).text(w(top.name)).text(w(top.code)));
        for (size_t i = 0; i < top.subs.size(); ++i) {
            const QString sub = w(top.code) + QString::number(i + 1);
            write(insert.text(sub).text(w(top.subs[i])).text(w(top.code)));
            leafCategories.push_back(sub);
        }
    }
    return leafCategories;
}

void writeSuppliers(const Shop &shop)
{
    // Each supplier's telephone is also bound as its fax.
    Dice &dice = shop.dice;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 供应商 (供应商编号, 供应商, 地址, 网址, 联系人, 电话, 传真, 电子邮件, 单位简介) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    for (qint64 i = 0; i < shop.size.suppliers; ++i) {
        const QString city = w(dice.pick(Cities));
        // A 0 and two to three digits, then eight digits from 20000000 to 89999999.
        const QString tel = QStringLiteral("0%1-%2").arg(dice.between(10, 999)).arg(dice.between(20000000, 89999999));
        write(insert.text(supplierNumber(i))
            .text(QStringLiteral("%1%2有限公司").arg(city, w(dice.pick(Firms))))
            .text(address(dice))
            .text(QStringLiteral("http://www.gys%1.example.com").arg(i + 1))
            .text(personName(dice))
            .text(tel)
            .text(tel)
            .text(QStringLiteral("sales%1@gys.example.com").arg(i + 1))
            .text(QStringLiteral("%1地区图书批发与发行。").arg(city)));
    }
}

// A title's arrival is the day of its first delivery, or the first day of sales if it was never
// delivered. The publication date falls 30 days to about fifteen years before arrival.
void writeTitles(const Shop &shop, const std::vector<QString> &leafCategories)
{
    Dice &dice = shop.dice;
    const Plan &plan = shop.plan;
    Statement insert(shop.db, QStringLiteral("INSERT INTO Book (图书编号, 图书分类号, 书名, 出版社, 作者, 出版日期, 定价, 版次, ISBN, 丛书, "
                                             "关键词, 内容简介, 库存量, 入库时间) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    for (qint64 t = 0; t < shop.size.titles; ++t) {
        const int firstIn = plan.firstDelivery[size_t(t)];
        const QDate arrived = shop.dayOf(firstIn >= 0 ? plan.deliveries[size_t(firstIn)].day : 0);
        QString author = personName(dice);
        if (dice.chance(0.1))
            author += QStringLiteral("、") + personName(dice);
        else if (dice.chance(0.1))
            author += QStringLiteral(" 编著");
        // Three keywords are always drawn, whatever count is kept, and the first one to three are
        // joined; a keyword can repeat.
        const QString words = QStringList{w(dice.pick(KeyWords)), w(dice.pick(KeyWords)), w(dice.pick(KeyWords))}
                                  .mid(0, int(dice.between(1, 3))).join(QStringLiteral("、"));
        const QString title = titleText(dice);
        write(insert.text(titleNumber(t))
            .text(leafCategories[size_t(dice.between(0, qint64(leafCategories.size()) - 1))])
            .text(title)
            .text(w(dice.pick(Publishers)))
            .text(author)
            .text(arrived.addDays(-dice.between(30, 15 * 365)).toString(QStringLiteral("yyyy-MM-dd")))
            .decimal(plan.listPrice[size_t(t)])
            .text(QStringLiteral("第%1版").arg(dice.chance(0.7) ? 1 : dice.between(2, 6)))
            .text(isbn(dice))
            .text(dice.chance(0.8) ? QStringLiteral("无") : w(dice.pick(Series)))
            .text(words)
            .text(QStringLiteral("《%1》是一部%2的%3作品，%4出版后深受读者欢迎。")
                      .arg(title, w(dice.pick(KeyWords)), w(dice.pick(KeyWords)), author))
            .whole(plan.stock[size_t(t)])
            .text(firstIn >= 0 ? stamp(arrived, plan.deliveries[size_t(firstIn)].second) : stamp(shop.first, dice)));
    }
}

// Answers the moment of each delivery, which its title's purchase price carries.
std::vector<QString> writeDeliveries(const Shop &shop)
{
    // The returned stamps line up with plan.deliveries by index, so later writers can reuse a
    // delivery's exact moment.
    const Plan &plan = shop.plan;
    std::vector<QString> deliveryStamps(plan.deliveries.size());
    Statement insert(shop.db, QStringLiteral("INSERT INTO 进书记录 (供应商编号, 图书编号, 数量, 单价, 折扣, 金额, 进书日期, 备注) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    for (size_t i = 0; i < plan.deliveries.size(); ++i) {
        const Delivery &d = plan.deliveries[i];
        deliveryStamps[i] = stamp(shop.dayOf(d.day), d.second);
        write(insert.text(supplierNumber(d.supplier))
            .text(titleNumber(d.title))
            .whole(d.quantity)
            .decimal(d.unitPrice)
            .decimal(d.discount)
            .decimal(cents(d.quantity * d.unitPrice * d.discount))
            .text(deliveryStamps[i])
            .text(QStringLiteral("无")));
    }
    return deliveryStamps;
}

// One row per delivered title, holding its latest delivery's unit price and moment. Titles never
// delivered get no row.
void writePurchasePrices(const Shop &shop, const std::vector<QString> &deliveryStamps)
{
    const Plan &plan = shop.plan;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 图书进价表 (图书编号, 进价, 进书日期) VALUES (?, ?, ?)"));
    check(insert);
    for (qint64 t = 0; t < shop.size.titles; ++t) {
        const int latest = plan.latestDelivery[size_t(t)];
        if (latest < 0)
            continue;
        write(insert.text(titleNumber(t)).decimal(plan.deliveries[size_t(latest)].unitPrice)
            .text(deliveryStamps[size_t(latest)]));
    }
}

// Sales are already in day order, so the date text is rebuilt only when the day changes. Walk-in
// buyers get the guest account as their card.
void writeSales(const Shop &shop)
{
    const Plan &plan = shop.plan;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实际打折, 实收金额, 日期, 备注) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    QString dayText;
    int textDay = -1;
    const QString guest = ::logins::guestAccount();
    const QString none = QStringLiteral("无");
    for (const Sale &s : plan.sales) {
        if (s.day != textDay) {
            textDay = s.day;
            dayText = data::saleDateText(shop.dayOf(s.day));
        }
        write(insert.text(titleNumber(s.title))
            .whole(s.quantity)
            .text(s.member >= 0 ? memberCard(s.member) : guest)
            .decimal(s.discount)
            .decimal(s.amount)
            .text(dayText)
            .text(none));
    }
}

// The price is the title's latest purchase price, not that of the delivery returned from, while
// the supplier is the returned delivery's. The amount is that price times the copies, in cents.
void writeReturns(const Shop &shop)
{
    Dice &dice = shop.dice;
    const Plan &plan = shop.plan;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 退货记录 (供应商编号, 图书编号, 进价, 退货数量, 金额, 退货原因, 退货日期, 备注) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    for (const Return &r : plan.returns) {
        const Delivery &d = plan.deliveries[size_t(r.delivery)];
        const double price = plan.deliveries[size_t(plan.latestDelivery[size_t(d.title)])].unitPrice;
        write(insert.text(supplierNumber(d.supplier))
            .text(titleNumber(d.title))
            .decimal(price)
            .whole(r.quantity)
            .decimal(cents(price * r.quantity))
            .text(w(dice.pick(Reasons)))
            .text(stamp(shop.dayOf(r.day), dice))
            .text(QStringLiteral("无")));
    }
}

// The logins of the members and the staff, all with one password.
class Logins
{
public:
    // A failure to prepare the insert or to hash is turned into a Failure, so the fill ends the
    // same way as any other error.
    explicit Logins(sqlite3 *db)
        : m_insert(db, QStringLiteral("INSERT INTO Admin (用户ID, 用户密码, 用户身份) VALUES (?, ?, ?)"))
    {
        check(m_insert);
        // One hash for every generated login: hashing a hundred thousand passwords would take hours.
        try {
            m_hashed = data::password::hash(QStringLiteral("bench"));
        } catch (const std::exception &e) {
            throw Failure(QString::fromUtf8(e.what()));
        }
    }
    // Each login row takes the shared hash; it must come after the account's own row is written.
    void add(const QString &account, const QString &role) { write(m_insert.text(account).text(m_hashed).text(role)); }

private:
    Statement m_insert;
    QString m_hashed;
};

// Members with their logins; the level a member's purchases reach, as the sale's upgrade sets it.
void writeMembers(const Shop &shop, const std::vector<std::pair<QString, qint64>> &policy, Logins &logins)
{
    // A member's total is rounded to whole units. The level starts at members::noLevel and becomes
    // each policy level in turn whose threshold the total reaches. With thresholds 500 then 2000,
    // a total of 1200 ends at the first.
    Dice &dice = shop.dice;
    const Plan &plan = shop.plan;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 会员表 (会员卡号, 会员等级, 姓名, 性别, 地址, 单位, 电子邮件, 电话, 人生格言, 注册日期) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    for (qint64 m = 0; m < shop.size.members; ++m) {
        const qint64 total = qint64(std::nearbyint(plan.memberTotal[size_t(m)]));
        QString level = members::noLevel();
        for (const auto &[name, threshold] : policy)
            if (total >= threshold)
                level = name;
        const QString card = memberCard(m);
        write(insert.text(card)
            .text(level)
            .text(personName(dice))
            .text(dice.chance(0.5) ? QStringLiteral("男") : QStringLiteral("女"))
            .text(address(dice))
            .text(w(dice.pick(Employers)))
            .text(QStringLiteral("reader%1@example.com").arg(m + 1))
            .text(phone(dice))
            .text(w(dice.pick(Mottos)))
            .text(stamp(shop.first.addDays(-dice.between(1, 365)), dice)));
        // Each member's login is written right after the member's row.
        logins.add(card, ::logins::memberRole());
    }
}

// Roles cycle by ten: index 0, 10, 20… are managers, 1–3 keepers, the rest clerks. Thirty
// employees make 3, 9 and 18.
void writeEmployees(const Shop &shop, Logins &logins)
{
    Dice &dice = shop.dice;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 员工表 (员工帐号, 姓名, 性别, 地址, 手机, 电子邮件, 电话, 人生格言, 创建日期) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    for (qint64 e = 0; e < shop.size.employees; ++e) {
        const QString account = employeeAccount(e);
        const QString role = e % 10 == 0 ? ::logins::managerRole()
                             : e % 10 <= 3 ? ::logins::keeperRole() : ::logins::clerkRole();
        write(insert.text(account)
            .text(personName(dice))
            .text(dice.chance(0.5) ? QStringLiteral("男") : QStringLiteral("女"))
            .text(address(dice))
            .text(phone(dice))
            .text(QStringLiteral("staff%1@example.com").arg(e + 1))
            .text(QStringLiteral("无"))
            .text(w(dice.pick(Mottos)))
            .text(stamp(shop.first.addDays(-dice.between(1, 400)), dice)));
        logins.add(account, role);
    }
}

void writeFeedback(const Shop &shop)
{
    Dice &dice = shop.dice;
    Statement insert(shop.db, QStringLiteral("INSERT INTO 客户反馈 (姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    check(insert);
    // The days are drawn and sorted before any row, so feedback rows come out in date order.
    std::vector<int> when(static_cast<size_t>(shop.size.feedback));
    for (int &d : when)
        d = int(dice.between(0, shop.days - 1));
    std::sort(when.begin(), when.end());
    for (qint64 f = 0; f < shop.size.feedback; ++f) {
        write(insert.text(personName(dice))
            .text(dice.chance(0.6) ? ::logins::memberRole() : ::logins::guestRole())
            .text(dice.chance(0.5) ? QStringLiteral("男") : QStringLiteral("女"))
            .text(w(dice.pick(Employers)))
            .text(address(dice))
            .text(QStringLiteral("reader%1@example.net").arg(dice.between(1, 999999)))
            .text(w(dice.pick(Opinions)))
            .text(stamp(shop.dayOf(when[size_t(f)]), dice)));
    }
}

void fill(sqlite3 *db, const GeneratorOptions &options)
{
    const ShopSize size = shopSize(options.scale);
    // Three years ending on lastDay, both ends included, so days is 1095 or 1096 when a leap day
    // falls inside.
    const QDate first = options.lastDay.addYears(-3).addDays(1);
    const int days = int(first.daysTo(options.lastDay)) + 1;
    Dice dice(options.seed);
    // The whole plan is drawn before any row is written. The writers then draw from the same dice
    // where the plan left off.
    const Plan plan = makePlan(size, days, dice);
    const Shop shop{db, size, plan, dice, first, days};

    execute(db, "PRAGMA foreign_keys = ON");
    // Reading the thresholds needs the policy rows from the laid-out file, and happens before the
    // write transaction begins.
    const auto policy = memberPolicy(db);
    // The file is new: a rollback journal of the few pages it had is all the fill needs.
    execute(db, "PRAGMA journal_mode = DELETE");
    // A negative cache size is in KiB, so this asks for 256 MiB of page cache.
    execute(db, "PRAGMA cache_size = -262144");
    // One immediate transaction holds the whole fill. A Failure skips the COMMIT, and nothing of
    // the fill is committed before the file is removed.
    execute(db, "BEGIN IMMEDIATE");

    // The order also puts categories and suppliers before the titles, and the titles before the
    // deliveries, prices, sales and returns that name them.
    const std::vector<QString> leafCategories = writeCategories(shop);
    writeSuppliers(shop);
    writeTitles(shop, leafCategories);
    const std::vector<QString> deliveryStamps = writeDeliveries(shop);
    writePurchasePrices(shop, deliveryStamps);
    writeSales(shop);
    writeReturns(shop);
    Logins logins(db);
    writeMembers(shop, policy, logins);
    writeEmployees(shop, logins);
    writeFeedback(shop);

    execute(db, "COMMIT");
    // The journal mode is switched only after the commit, so the finished file is left in WAL
    // mode.
    execute(db, "PRAGMA journal_mode = WAL");
}

} // namespace

// Each count is the full size times scale, rounded, with a floor. Scale 0.001 gives 100 titles and
// 1000 sales, while suppliers round(0.3) = 0 rises to the floor of 3.
ShopSize shopSize(double scale)
{
    const auto scaled = [scale](double full, qint64 least) { return std::max(least, qint64(std::llround(full * scale))); };
    ShopSize size;
    size.titles = scaled(100000, 10);
    size.sales = scaled(1000000, 10);
    size.deliveries = scaled(100000, 10);
    size.members = scaled(20000, 5);
    size.returns = scaled(20000, 2);
    size.suppliers = scaled(300, 3);
    size.employees = scaled(30, 3);
    size.feedback = scaled(3000, 5);
    return size;
}

// Each of these is an entry of a pool the generator draws from (Nouns, Surnames, KeyWords), so
// searches for them find rows in any generated shop.
QString commonTitleWord() { return QStringLiteral("故事"); }
QString commonSurname() { return QStringLiteral("王"); }
QString commonKeyWord() { return QStringLiteral("经典"); }

// Returns nothing on success, otherwise a message; on failure after the tool ran, the database
// files are removed.
std::optional<QString> generateShop(const GeneratorOptions &options)
{
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives.
    if (!(options.scale > 0))
        return QStringLiteral("规模必须大于 0");
    if (!options.lastDay.isValid())
        return QStringLiteral("末日日期无效");
    const QFileInfo info(options.file);
    // A dangling symbolic link reports as not existing, so it is checked separately.
    if (info.exists() || info.isSymLink())
        return QStringLiteral("文件已存在：%1").arg(options.file);

    // The tool gets the file path as its only argument and has 120 s to finish. A timeout, a crash
    // or a non-zero exit returns its error text and standard error.
    QProcess lay;
    lay.start(options.layTool, {options.file});
    if (!lay.waitForFinished(120000) || lay.exitStatus() != QProcess::NormalExit || lay.exitCode() != 0)
        return QStringLiteral("qlsw-laydb 未能建立数据库：%1%2")
            .arg(lay.errorString(), QString::fromUtf8(lay.readAllStandardError()));

    sqlite3 *db = nullptr;
    std::optional<QString> failure;
    // Opened without SQLITE_OPEN_CREATE, so the file must already be laid out by the tool.
    if (sqlite3_open_v2(options.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        try {
            fill(db, options);
        } catch (const Failure &f) {
            failure = f.text;
        }
    }
    // Close runs on both paths. Its failure is reported only when nothing failed before, so an
    // earlier message is kept.
    if (sqlite3_close(db) != SQLITE_OK && !failure)
        failure = QStringLiteral("数据库未能关闭");
    if (failure)
        data::removeDatabaseFiles(options.file);
    return failure;
}

} // namespace bench
