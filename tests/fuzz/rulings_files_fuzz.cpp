// The rulings questions file and an answer-location file as the library
// folder may hold them: every question index and record is read through the
// checked readers.
#include "navigation/core/rulings_files.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vlm::nav::RulingsQuestions questions;
    int reports = 0;
    questions.m_damaged = [&reports](const vlm::DamagedFile&) { ++reports; };
    if (!questions.Open(vlm::fuzz::writeScratch("F1046", bytes))) std::abort();
    for (int i = -1; i <= questions.Count(); ++i)
        if (const auto text = questions.Text(i); text && text->size() > size) std::abort();
    if (reports > 1) std::abort();  // a damaged file is reported once

    vlm::nav::AnswerLocationFile answers;
    if (!answers.Open(vlm::fuzz::writeScratch("F1005", bytes))) std::abort();
    for (int i = 0; i < answers.Count() && i < 64; ++i) {
        const auto wanted = answers.Read(i).question;
        const auto records = answers.RecordsOf(wanted);
        for (const auto& r : records)
            if (r.question != wanted) std::abort();
    }
    return 0;
}
