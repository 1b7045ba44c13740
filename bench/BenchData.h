/*
 * Helpers the benchmarks share for data and measurement. generate prepares a fresh data folder and
 * fills house_data and will_client in one transaction; generateDeals, run on that same folder
 * afterwards, adds viewings, rentals and sales that refer to houses and clients by computed ids.
 * sqliteCliSeconds times the sqlite3 command-line tool as a yardstick, and residentKb reads the
 * process's resident memory. Every value is derived from the loop index with modulo, so a given
 * row count always yields the same data.
 */
#pragma once
// Fills a fresh database with typical houses and clients for the benchmarks.
#include "db/datafolder.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace benchdata {

// Any failing statement prints sqlite's message and ends the whole process with status 1.
inline void exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err);
        std::exit(1);
    }
}

// Creates <programDir>/Data with `rows` houses (half for rent) and `rows` clients.
inline void generate(const QString &programDir, int rows)
{
    // The database file opened below is Data/lv.abc inside the folder datafolder::create prepares.
    datafolder::create(programDir);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(programDir + "/Data/lv.abc").constData(), &db);
    // All rows go in one transaction, committed after the loop, instead of one commit per insert.
    exec(db, "BEGIN");
    const char *addr[] = {"城东新区", "城西花园", "市中心", "江滨路", "北门外"};
    const char *ops[] = {"张明", "李华", "王芳"};
    const char *modes[] = {"一室一厅", "两室一厅", "三室一厅", "三室两厅"};
    sqlite3_stmt *h = nullptr, *c = nullptr;
    // Both statements are prepared once and rebound for each row; columns that never vary are
    // literals in the SQL.
    sqlite3_prepare_v2(db,
        "insert into house_data (ddesign_date,coperator,bsucces,chouse_addr,cend_year,cuse,chouse_mode,farea,cstruct,cfloor,"
        "ctop_floor,cexpose,cfitment_deg,cequip,cstair,chouse_no,cround,bhas_key,frent_month,fprice_m,ftot_price,bhas_right,"
        "cowner,csex,cowner_tel,cowner_addr,csee_house,cmemo,crentsell) values "
        "(?,?,0,?,'2010年以后','住宅',?,?,'框架','中层','18','南北','精装','空调 热水器','一梯两户',?,'近地铁 学校',1,?,?,?,?,?,'男',?,'本市',"
        "'周末',NULL,?)", -1, &h, nullptr);
    sqlite3_prepare_v2(db,
        "insert into will_client (ddesign_date,coperator,bsucces,crentbuy,cclient_name,csex,ctel,csee_house,caddr,cnation,"
        "chouse_addr,chouse_end_year,cfloor,chouse_mode,carea,cexpose,cfitment_deg,cequip,crent_month,cprice_m,ctot_price,cmemo) values "
        "(?,?,0,?,?,'女',?,'晚上','本市','本地',?,'不限','中层',?,'80-100','南北','精装','空调',?,?,?,NULL)", -1, &c, nullptr);
    for (int i = 0; i < rows; ++i) {
        // Even rows are for rent, odd rows for sale: i = 0 rents, i = 1 sells.
        const bool rent = i % 2 == 0;
        // Year 2010 to 2025, month 1 to 12, day 1 to 28, so every date exists; i = 13 gives
        // "2023-02-14".
        const QByteArray date = QStringLiteral("20%1-%2-%3").arg(10 + i % 16).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray no = QByteArray::number(100 + i % 2000);
        // Seven digits plus a number from 1000 to 9999, so every number has 11 digits.
        const QByteArray tel = QByteArray("1390000") + QByteArray::number(1000 + i % 9000);
        const QByteArray owner = QByteArray("业主") + QByteArray::number(i);
        // SQLITE_TRANSIENT makes sqlite copy the loop's temporary byte arrays; the literal arrays
        // outlive the statement, so SQLITE_STATIC is enough for them.
        sqlite3_bind_text(h, 1, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(h, 2, ops[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(h, 3, addr[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(h, 4, modes[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_double(h, 5, 50 + i % 100);
        sqlite3_bind_text(h, 6, no.constData(), -1, SQLITE_TRANSIENT);
        // Rent rows carry a monthly rent and leave the sale price fields null; sale rows do the
        // reverse and set parameter 10 to 1.
        if (rent) sqlite3_bind_double(h, 7, 1000 + i % 3000); else sqlite3_bind_null(h, 7);
        if (rent) sqlite3_bind_null(h, 8); else sqlite3_bind_double(h, 8, 8000 + i % 5000);
        if (rent) sqlite3_bind_null(h, 9); else sqlite3_bind_double(h, 9, 60 + i % 200);
        if (rent) sqlite3_bind_null(h, 10); else sqlite3_bind_int(h, 10, 1);
        sqlite3_bind_text(h, 11, owner.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(h, 12, tel.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(h, 13, rent ? "出租" : "出售", -1, SQLITE_STATIC);
        sqlite3_step(h);
        // Reset keeps the old bindings, but each row rebinds every parameter, so nothing carries
        // over.
        sqlite3_reset(h);

        const QByteArray name = QByteArray("客户") + QByteArray::number(i);
        sqlite3_bind_text(c, 1, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 2, ops[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 3, rent ? "求租" : "求购", -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 4, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 5, tel.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 6, addr[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 7, modes[i % 4], -1, SQLITE_STATIC);
        // Rent clients state a monthly budget, buyers a price and area, with the other fields
        // null.
        if (rent) sqlite3_bind_text(c, 8, "1500左右", -1, SQLITE_STATIC); else sqlite3_bind_null(c, 8);
        if (rent) sqlite3_bind_null(c, 9); else sqlite3_bind_text(c, 9, "10000以内", -1, SQLITE_STATIC);
        if (rent) sqlite3_bind_null(c, 10); else sqlite3_bind_text(c, 10, "100", -1, SQLITE_STATIC);
        sqlite3_step(c);
        sqlite3_reset(c);
    }
    sqlite3_finalize(h);
    sqlite3_finalize(c);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Adds to the database of generate() `rows` viewings of each kind, `rows`
// rentals (every third one history) and `rows` sales, on its houses and clients.
inline void generateDeals(const QString &programDir, int rows)
{
    sqlite3 *db = nullptr;
    // Opens the existing database; it neither creates the folder nor the tables.
    sqlite3_open(QFile::encodeName(programDir + "/Data/lv.abc").constData(), &db);
    exec(db, "BEGIN");
    const char *ops[] = {"张明", "李华", "王芳"};
    sqlite3_stmt *v = nullptr, *r = nullptr, *s = nullptr;
    sqlite3_prepare_v2(db, "insert into see_house (dsee_date,coperator,ihouse_id,iclient_id,cresult,crentbuy) values (?,?,?,?,'满意',?)",
                       -1, &v, nullptr);
    sqlite3_prepare_v2(db,
        "insert into rent_house (crent_no,ddesign_date,cstat,drent_from,drent_end,ihouse_id,iclient_id,coperator,irent_month,"
        "iagent_money,ioperator_money) values (?,?,?,?,?,?,?,?,?,?,?)", -1, &r, nullptr);
    sqlite3_prepare_v2(db,
        "insert into sell_house (cbar_no,ddesign_bar_date,coperator,isell_price,ftot_price,iagent_money,ioperator_money,"
        "ihouse_id,iclient_id) values (?,?,?,?,?,?,?,?,?)", -1, &s, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QString day = QStringLiteral("20%1-%2-%3").arg(10 + i % 16).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        const QByteArray date = day.toUtf8();
        const QByteArray no = QByteArray::number(i);
        // Two viewings per index, one of each kind, on house 1 + i and client 1 + i at the same
        // moment.
        for (const char *kind : {"看出租房", "看出售房"}) {
            // Hour 8 to 19 and minute i % 60; i = 13 gives "09:13:00".
            const QByteArray moment = (day + QStringLiteral(" %1:%2:00").arg(8 + i % 12, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))).toUtf8();
            sqlite3_bind_text(v, 1, moment.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(v, 2, ops[(i + 1) % 3], -1, SQLITE_STATIC);
            sqlite3_bind_int(v, 3, 1 + i);
            sqlite3_bind_int(v, 4, 1 + i);
            sqlite3_bind_text(v, 5, kind, -1, SQLITE_STATIC);
            sqlite3_step(v);
            sqlite3_reset(v);
        }
        sqlite3_bind_text(r, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(r, 2, date.constData(), -1, SQLITE_TRANSIENT);
        // Indexes 0, 3, 6 and so on become history; the rest are current rentals.
        sqlite3_bind_text(r, 3, i % 3 == 0 ? "历史" : "正在出租", -1, SQLITE_STATIC);
        sqlite3_bind_text(r, 4, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(r, 5, date.constData(), -1, SQLITE_TRANSIENT);
        // Rentals take odd ids and sales even ids (i = 1: rental on 3, sale on 4), so no id gets
        // both.
        sqlite3_bind_int(r, 6, 1 + 2 * i);
        sqlite3_bind_int(r, 7, 1 + 2 * i);
        sqlite3_bind_text(r, 8, ops[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_int(r, 9, 1000 + i % 3000);
        sqlite3_bind_int(r, 10, 500 + i % 1000);
        sqlite3_bind_int(r, 11, 100 + i % 200);
        sqlite3_step(r);
        sqlite3_reset(r);
        sqlite3_bind_text(s, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, ops[(i + 2) % 3], -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 4, 8000 + i % 5000);
        // A total price in quarter steps, e.g. i = 6 gives 61.5.
        sqlite3_bind_double(s, 5, 60 + (i % 2000) / 4.0);
        sqlite3_bind_int(s, 6, 5000 + i % 5000);
        sqlite3_bind_int(s, 7, 1000 + i % 1000);
        sqlite3_bind_int(s, 8, 2 + 2 * i);
        sqlite3_bind_int(s, 9, 2 + 2 * i);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(v);
    sqlite3_finalize(r);
    sqlite3_finalize(s);
    // A third of the houses and clients have closed deals.
    exec(db, "update house_data set bsucces=1 where ihouse_id % 3 = 0");
    exec(db, "update will_client set bsucces=1 where iclient_id % 3 = 0");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Seconds the sqlite3 command-line tool takes to run `sql` with `mode` output into `outFile`.
// Each of `commands` (dot-commands such as ".param set ?1 ...") runs before it.
inline double sqliteCliSeconds(const QString &database, const QString &sql, const QString &outFile, const QString &mode = "-list",
                               const QStringList &commands = {})
{
    // Output goes to outFile, so the time includes writing the rows. The timer also covers
    // starting the process, and waitForFinished(-1) waits without a time limit.
    QProcess p;
    p.setStandardOutputFile(outFile);
    QElapsedTimer t;
    t.start();
    // Arguments run in this order: output mode, database, each dot-command, and the SQL last.
    p.start(QStringLiteral("sqlite3"), QStringList{mode, database} + commands + QStringList{sql});
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}

// The second field of /proc/self/statm is the resident page count; times 4 converts it to
// kilobytes with 4 KiB pages.
inline long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    f.open(QIODevice::ReadOnly);
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.value(1).toLong() * 4;
}

} // namespace benchdata
