#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QString>

#include <optional>

class QSqlQuery;
class QueryColumnsModel;
class TDMSqls;

// The inventory journal as the inventory screen reads and writes it: the movement table and
// the lot status table, the products that may be counted, the lists of a lot. Every call
// returns false when the database fails; lastError() then says why.
class InventoryJournal {
public:
    struct LotState {
        int newest = 0;     // the highest lot number, 0 when there is none
        int newestOpen = 0; // the highest open lot, 0 when none is open
        bool newestIsOpen() const { return newest > 0 && newest == newestOpen; }
    };

    struct Product {
        int code = 0;
        QString description;
        QString unit;
        int department = 0;
    };

    enum class Movement { Count, Entry, Exit };

    explicit InventoryJournal(TDMSqls &dm) : m_dm(dm) {}

    // Creates the journal tables, their unique rules and the two participation columns when
    // missing; a current store is left untouched.
    bool createStructure();
    bool readLotState(LotState &state);
    // Opens the lot after the newest one the user saw (`seenNewest`); when another terminal
    // has opened a lot after it in the meantime, that lot is joined instead. `lot` is the
    // lot the terminal counts into.
    bool openLot(int seenNewest, int codFunc, const QDateTime &moment, int &lot);

    // An active product by code (texts of up to 8 characters), barcode or packaging barcode.
    bool findProduct(const QString &typed, std::optional<Product> &product);
    bool departmentTakesPart(int department, bool &takesPart);

    // A count overwrites the product's count in the lot (one row per lot and product, even
    // when two terminals count it at once); entries and exits always add a row.
    bool record(Movement movement, int product, double quantity, int codFunc, int lot, const QDateTime &moment);

    enum class Finalization { Finalized, AlreadyFinalized, NothingCounted };
    bool isFinalized(int lot, bool &finalized);
    // Zeroes every product still not counted in the lot (dated with the lot's first count,
    // carrying the finalizing employee) and writes the lot's 'F' row, in one transaction:
    // either all of it is written or nothing is.
    bool finalizeLot(int lot, int codFunc, const QDateTime &moment, Finalization &result);

    // Whether the employee recorded something in the lot on the server's today.
    bool employeeUsedLotToday(int codFunc, int lot, bool &used);

    // The lists of the count, replenishment and withdrawal pages.
    bool loadCounted(int lot, QueryColumnsModel &model);
    bool loadNotCounted(int lot, QueryColumnsModel &model);
    bool loadSinceLastInventory(Movement movement, QueryColumnsModel &model);

    // Maintenance: the days with any journal row (newest first, "dd/mm/yyyy"), the movements of
    // this screen on a day, and the correction of one movement's quantity.
    struct MovementFilter {
        QDate day;
        QString kind; // 'T' any, 'I', 'E' or 'S'
        int productFrom = 1;
        int productTo = 99999999;
        QString barcode; // when not empty, only the product with this barcode
    };
    bool movementDays(QStringList &days);
    bool movements(const MovementFilter &filter, QList<QSqlRecord> &rows);
    bool setQuantity(int id, double quantity);

    // Configuration: the departments and whether each one counts.
    bool departments(QList<QSqlRecord> &rows);
    bool setDepartmentCounts(int department, bool counts);
    bool setEveryDepartmentCounts(bool counts);

    QString lastError() const { return m_lastError; }

private:
    // Runs the statement; a failure is kept for lastError().
    bool run(QSqlQuery &query);

    TDMSqls &m_dm;
    QString m_lastError;
};
