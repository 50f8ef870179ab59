/*
 * Checks a shared table of constants that is read from and written to JSON text. Import changes
 * records, accessors read them and Export lists those that differ from their defaults. The
 * instance is shared, so the fixture unloads it around each test.
 */
#include "lib/utility/samples/constants/constant.h"

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"

namespace Kovra::Examples::XScriptable {
namespace {

class ConstantTest : public ::testing::Test {
 protected:
  void SetUp() override { Constant::Unload(); }
  void TearDown() override { Constant::Unload(); }
};

TEST_F(ConstantTest, ExportWritesOnlyChangedRecordsInTableOrder) {
  EXPECT_EQ(Constant::Instance().Export(), "{}");
  Constant::Instance().m_tokenChancePerCollect.m_value = 8;
  Constant::Instance().m_shieldRunTime.m_value = 1;
  Constant::Instance().m_sinkGroundHeight.m_value = -4.5f;
  Constant::Instance().m_gameHasTeams.m_value = true;
  // Teams come before the sink height although set after it, so the order is the table's.
  EXPECT_EQ(Constant::Instance().Export(),
            R"({"TChancePer":8,"ShieldTime":1,"HasTeams":true,"SinkHeight":-4.5})");
}

TEST_F(ConstantTest, ImportAppliesTheTwelveImportedRecords) {
  Constant::Import("{}");
  EXPECT_EQ(Constant::Instance().Export(), "{}");
  Constant::Import(R"({"BoostTime":7000,"ShieldTime":1,"MaxHP":100,"bad:piece:x":1,"AssistPntMul":0.25})");
  // The record holds thousandths: 7000 / 1000 = 7.
  EXPECT_EQ(Constant::BoostRunTime(), 7);
  EXPECT_EQ(Constant::Instance().m_shieldRunTime.m_value, 20000);
  EXPECT_FLOAT_EQ(Constant::AssistPointsMultiplier(), 0.25f);
  EXPECT_EQ(Constant::Instance().Export(), R"({"BoostTime":7000,"AssistPntMul":0.25})");

  Constant::Import(R"({"BoostTime":-1500})");
  // -1500 / 1000 is cut towards zero; rounding down would give -2.
  EXPECT_EQ(Constant::BoostRunTime(), -1);
  Constant::Import(R"({"MaxOverfill":300})");
  EXPECT_EQ(Constant::MaxOverfill(), 255);
}

TEST_F(ConstantTest, ABadNumberRaisesAndChangesNothing) {
  EXPECT_THROW(Constant::Import(R"({"MaxHP":50,"BoostMax":x})"), System::FormatException);
  // MaxHP comes before the bad number yet keeps 100, so values are applied only after all have
  // parsed.
  EXPECT_FLOAT_EQ(Constant::MaxHealth(), 100);
  EXPECT_EQ(Constant::BoostsMax(), 3);
}

}  // namespace
}  // namespace Kovra::Examples::XScriptable
