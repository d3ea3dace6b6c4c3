#pragma once
// Where the tag checker's value check finds its tables: a table of the
// coded table file named in a tag definition ("Table: t Compare: c Text:
// x"), read as two columns.
#include <string>
#include <vector>

class CCodEngin;

namespace vlm::import {

class ValueCheckTables {
public:
    virtual ~ValueCheckTables() = default;
    enum Result { Loaded = 0, NoSuchTable = 815, EmptyTable = 816, Unreadable = -1 };
    // The values of columns compare and text of every record, by record.
    virtual Result Load(const std::string& table, const std::string& compare, const std::string& text,
                        std::vector<std::string>& compareValues, std::vector<std::string>& textValues) = 0;
};

// The tables of a table dump whose directory has been read.
class CodedValueCheckTables : public ValueCheckTables {
public:
    explicit CodedValueCheckTables(CCodEngin& engine) : m_engine(engine) {}
    Result Load(const std::string& table, const std::string& compare, const std::string& text,
                std::vector<std::string>& compareValues, std::vector<std::string>& textValues) override;

private:
    CCodEngin& m_engine;
};

}  // namespace vlm::import
