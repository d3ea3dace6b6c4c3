#pragma once
// Where the tag checker's value check finds its tables: a table of the
// coded table file named in a tag definition ("Table: t Compare: c Text:
// x"), read as two columns.
#include <string>
#include <vector>

class CCodEngin;

namespace vlm {
class MessageAsker;
}

namespace vlm::import {

class ValueCheckTables {
public:
    virtual ~ValueCheckTables() = default;
    enum Result { Loaded = 0, NoSuchTable = 815, EmptyTable = 816, Unreadable = -1 };
    // The values of columns compare and text of every record, by record.
    virtual Result Load(const std::string& table, const std::string& compare, const std::string& text,
                        std::vector<std::string>& compareValues, std::vector<std::string>& textValues) = 0;
};

// The tables of a table dump whose directory has been read; a damaged table
// is reported through asker (message 5 naming the file).
class CodedValueCheckTables : public ValueCheckTables {
public:
    CodedValueCheckTables(CCodEngin& engine, MessageAsker* asker) : m_engine(engine), m_asker(asker) {}
    Result Load(const std::string& table, const std::string& compare, const std::string& text,
                std::vector<std::string>& compareValues, std::vector<std::string>& textValues) override;

private:
    CCodEngin& m_engine;
    MessageAsker* m_asker;
};

}  // namespace vlm::import
