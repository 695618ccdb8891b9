#pragma once
#include <QString>

namespace data {

// The block statements of a row set that reads its blocks itself. The generic block (the whole
// row set filtered by key, in key order, limited) lets the engine compute a row set whole before
// its first row where it cannot take the rows in key order from an index (a union of two
// ledgers): such a row set brings a statement for its first block and one for the block after a
// key, each giving the row set's columns (the key columns too) in key order.
// Values are bound in order: the row set's own values, then (after only) the key of the last row
// read, then the number of rows wanted.
struct BlockStatements {
    QString first;   // the first block
    QString after;   // the block after a key
    bool isEmpty() const { return first.isEmpty(); }
};

} // namespace data
