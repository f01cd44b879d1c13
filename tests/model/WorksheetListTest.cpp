#include "model/WorksheetList.h"

#include <gtest/gtest.h>

#include <set>

#include "model/NotesContexts.h"
#include "model/State.h"

namespace {

// Each source row of the main table opens one worksheet, and a worksheet is
// found by its id.
TEST(WorksheetListTest, EveryMainTableRowOpensOneWorksheet) {
    const struct {
        int row;
        WorksheetId id;
    } rows[] = {
        {1, WorksheetId::ToleranceOffset},  {2, WorksheetId::ToleranceOffset},
        {3, WorksheetId::DataEntry},        {4, WorksheetId::DataEntry},
        {5, WorksheetId::ResolutionError},  {6, WorksheetId::ResolutionError},
        {7, WorksheetId::OperatorAnalysis}, {8, WorksheetId::DataAcquisition},
        {9, WorksheetId::DataReduction},    {10, WorksheetId::AncillaryError},
        {11, WorksheetId::ShippingError},   {12, WorksheetId::UserError},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const WorksheetDescriptor* w = worksheetForMainRow(r.row);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->id, r.id);
        EXPECT_EQ(worksheetById(r.id), w);
    }
    for (int row : {0, 13, -1})
        EXPECT_EQ(worksheetForMainRow(row), nullptr) << row;
    std::set<int> claimed;
    for (const WorksheetDescriptor& w : worksheetList())
        for (int row : w.mainRows)
            EXPECT_TRUE(claimed.insert(row).second) << "row " << row << " claimed twice";
}

// A worksheet's notes key is a context of the registry, once, and resolves
// to its store; the key of no worksheet and no screen stays unknown.
TEST(WorksheetListTest, EachWorksheetsNotesAreOneContextOfTheRegistry) {
    const QStringList& keys = notesContextKeys();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    Analysis analysis;
    Session session;
    session.CurrentModule = 12;
    session.DataEntryParameter = 1;
    for (const WorksheetDescriptor& w : worksheetList()) {
        SCOPED_TRACE(w.notes.key->toStdString());
        EXPECT_TRUE(isNotesContextKey(*w.notes.key));
        const NotesContext c = notesContextFor(*w.notes.key, analysis, session);
        EXPECT_TRUE(c.known);
        EXPECT_NE(c.store, nullptr);
    }
    EXPECT_FALSE(notesContextFor(QStringLiteral("NoSuchWorksheet"), analysis, session).known);
}

}  // namespace
