#include "Evidence/VaultEvidenceIndexStore.h"
#include "Evidence/VaultEvidenceVerdictStore.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(VaultEvidenceIndexStoreTest, EachVaultHasAFolderNamedAfterTheDigestOfItsIdentity)
{
    const VaultEvidenceIndexStore store(QStringLiteral("abc"), QStringLiteral("/data"));
    EXPECT_EQ(store.directory(), QStringLiteral("/data/evidence-index/ba7816bf8f01cfea414140de"));
    EXPECT_EQ(store.snapshotURL(), QStringLiteral("/data/evidence-index/ba7816bf8f01cfea414140de/snapshot-v2.json"));
    // The identity is used as given: surrounding spaces make another vault.
    EXPECT_NE(VaultEvidenceIndexStore::vaultFolderName(QStringLiteral(" abc")),
              VaultEvidenceIndexStore::vaultFolderName(QStringLiteral("abc")));

    const VaultEvidenceVerdictStore verdicts(QStringLiteral("/data"));
    EXPECT_EQ(verdicts.verdictJournalURL(), QStringLiteral("/data/evidence-verdicts/verdicts-v1.jsonl"));
    EXPECT_EQ(verdicts.quarantineJournalURL(), QStringLiteral("/data/evidence-verdicts/legacy-quarantine-v1.jsonl"));
}
