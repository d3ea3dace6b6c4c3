#pragma once
// The sample library's coded tables read the way the wizard reads them: the
// control characters, the tag definitions and the value-check tables.
#include "app/core/appendix_index.h"
#include "app/core/cod_engin.h"
#include "import/core/karbar_data.h"
#include "import/core/value_check_tables.h"
#include "tools/builder/table_dump_writer.h"

#include <gtest/gtest.h>

#include <memory>

namespace vlm::test {

struct SampleTagTables {
    SampleTagTables() : source(vlm::builder::tableDumpBytes(vlm::builder::sampleCodedTables())) {
        engine.Attach(source, "F1054");
        EXPECT_TRUE(engine.ReadTableDirectory());
        karbar.ReadChControl(engine);
        karbar.ReadTags(engine);
        EXPECT_EQ(karbar.FindTextLanguages(engine), 1);
    }
    vlm::StringByteSource source;
    CCodEngin engine;
    CKarbarData karbar;
    vlm::import::CodedValueCheckTables tables{engine, nullptr};
};

}  // namespace vlm::test
