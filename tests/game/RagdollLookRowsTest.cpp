// The ragdoll looks painted from their rows in ragdoll_looks.json: the very pixels the looks'
// drawing code painted before them, a bad row refused with a message, a player's look taken in.
#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content/art/LookRows.h"
#include "content/art/RagdollArt.h"
#include "engine/core/Log.h"
#include "content/ragdolls/RagdollBuild.h"
#include "engine/core/GameData.h"
#include "tests/support/TempDir.h"

namespace {

using content::RagdollLook;
using content::RagdollPart;

// Boils a painted part down to one number, so a single changed pixel shows up against kSums.
// PaintRagdollPart draws from whichever looks are in use at the time, so the result depends on any
// earlier UseRagdollLooksFor call.
uint64_t Checksum(RagdollLook look, RagdollPart part) {
  uint64_t h = 1469598103934665603ull;
  // Xor then multiply makes the order of values count, so two swapped pixels change the sum. The
  // starting value and the multiplier are baked into kSums: change either and the whole table has
  // to be made again.
  auto mix = [&](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  const glm::ivec2 s = content::PartTextureSize(part);
  // The size goes in first, so the same run of pixels laid out as 32 by 64 or as 64 by 32 gives
  // different sums.
  mix(uint64_t(s.x));
  mix(uint64_t(s.y));
  // Packs a pixel with red lowest and alpha highest: r=1, g=2, b=3, a=4 becomes 0x04030201. Each
  // channel is widened before its shift, so a large alpha cannot run into the sign bit of an int.
  for (const eng::Color32& c : content::PaintRagdollPart(look, part)) mix(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
  return h;
}

// The order here is the column order of kSums, so a part added or moved needs its column moved
// too. In each row of sums the last four columns repeat the four front limbs: back limbs are
// painted the same as front ones.
constexpr RagdollPart kParts[] = {RagdollPart::Head,      RagdollPart::Body,       RagdollPart::Belly,     RagdollPart::ArmFrontUp,
                                  RagdollPart::ArmFrontLow, RagdollPart::LegFrontUp, RagdollPart::LegFrontLow, RagdollPart::ArmBackUp,
                                  RagdollPart::ArmBackLow,  RagdollPart::LegBackUp,  RagdollPart::LegBackLow};

// Checksums of every part of every look as the looks' own drawing code painted them, in the order
// of RagdollLook and kParts.
constexpr uint64_t kSums[content::kRagdollLookCount][std::size(kParts)] = {
    {0x149ed19665393986ull, 0x3b10fa7159877073ull, 0x3de9f0b823e4bac9ull, 0xb8ff8ebf3847f496ull, 0xf8a92cfd7b6678a8ull, 0xa52abadea1403c26ull, 0x2963dd4f98123c16ull, 0xb8ff8ebf3847f496ull, 0xf8a92cfd7b6678a8ull, 0xa52abadea1403c26ull, 0x2963dd4f98123c16ull, },
    {0x68460e30696a2c65ull, 0x1aab8f2f3f720f52ull, 0x70a18524bfe78827ull, 0x7d85e99c9b0394beull, 0xc1673ea637c3ed76ull, 0xf25d84a65c6e0f9eull, 0x2dd9caab4c0bc47aull, 0x7d85e99c9b0394beull, 0xc1673ea637c3ed76ull, 0xf25d84a65c6e0f9eull, 0x2dd9caab4c0bc47aull, },
    {0x1db94e438b2cee90ull, 0x789373f0a9b9cc99ull, 0x91a76834e61def50ull, 0xec05cb8b96dbde86ull, 0xb8e12483c90f83dfull, 0x1912cf9fd4d9504bull, 0xe21eab458a4dbcf9ull, 0xec05cb8b96dbde86ull, 0xb8e12483c90f83dfull, 0x1912cf9fd4d9504bull, 0xe21eab458a4dbcf9ull, },
    {0x3e132cda96cb55e5ull, 0x82069828bd571d97ull, 0x67ca077e256e3368ull, 0x27d83e85e8b72c85ull, 0x58d8e88301fa6aceull, 0x4772beb01c8ef1bcull, 0xbcabcc46513ce873ull, 0x27d83e85e8b72c85ull, 0x58d8e88301fa6aceull, 0x4772beb01c8ef1bcull, 0xbcabcc46513ce873ull, },
    {0x71d5882cb6059145ull, 0xd613361f3dd2d4c3ull, 0x2fc0d09ec48022e4ull, 0xd11b7429b1b2432dull, 0x2c706b0e0c9904c9ull, 0xee4febd4b1f0030dull, 0x9a77fa7ba17e47d5ull, 0xd11b7429b1b2432dull, 0x2c706b0e0c9904c9ull, 0xee4febd4b1f0030dull, 0x9a77fa7ba17e47d5ull, },
    {0xffd551a964eca971ull, 0x0f207cf04f35ac4bull, 0x39b27b6302630a01ull, 0xc24274cd53e2160full, 0x751be6be27ed6774ull, 0xc77a53bb4dacff49ull, 0x8a1c2fd0e2d7fb95ull, 0xc24274cd53e2160full, 0x751be6be27ed6774ull, 0xc77a53bb4dacff49ull, 0x8a1c2fd0e2d7fb95ull, },
};

// EXPECT rather than ASSERT, so one run lists all the parts that changed and not just the first.
TEST(RagdollLookRows, EveryPartOfEveryLookIsPaintedAsBefore) {
  for (int look = 0; look < content::kRagdollLookCount; ++look)
    for (size_t p = 0; p < std::size(kParts); ++p)
      EXPECT_EQ(Checksum(RagdollLook(look), kParts[p]), kSums[look][p])
          << content::RagdollLookId(RagdollLook(look)) << " part " << int(kParts[p]) << " changed";
}

void Write(const std::filesystem::path& p, const std::string& text) {
  // An ofstream does not create folders; without this the write would fail silently.
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps the text byte for byte, and the temporary stream closes at the end of the
  // statement, so the file is complete before anyone reads it.
  std::ofstream(p, std::ios::binary) << text;
}

// A look whose every part is one step, so a case changes only what it is about.
std::string LookWith(const std::string& id, const std::string& headStep, const std::string& extra = {}) {
  // headStep is pasted in as raw JSON. So is extra, right after the parts object, which means it
  // must bring its own leading comma.
  std::string parts;
  // Going through kLookPartNames gives the look all its parts; one left out would get the row
  // dropped for that reason instead.
  for (std::string_view part : content::kLookPartNames) {
    const std::string step = part == "head" ? headStep : R"({"fill": {"circle": [8, 8, 6]}, "colour": "skin"})";
    parts += (parts.empty() ? "" : ", ") + ("\"" + std::string(part) + "\": {\"steps\": [" + step + "]}");
  }
  return R"({"id": ")" + id + R"(", "colours": {"skin": "#80c040"}, "parts": {)" + parts + "}" + extra + "}";
}

struct BadLook {
  const char* headStep;
  const char* field;  // the field the message names
};

// The bad look stands before a good one in each file, so the reader has to carry on past a refused
// row to pass.
TEST(RagdollLookRows, ABadLookIsDroppedNamingItsFieldAndTheRestLoads) {
  const BadLook cases[] = {
      {R"({"fill": {"hexagon": [1, 2]}, "colour": "skin"})", "parts.head.steps[0].fill"},
      {R"({"fill": {"circle": [1, 2]}, "colour": "skin"})", "parts.head.steps[0].fill.circle"},
      {R"({"fill": {"circle": [8, 8, 6]}, "colour": "mauve"})", "parts.head.steps[0].colour"},
      {R"({"fill": {"circle": [8, 8, 6]}, "colour": "#12345z"})", "parts.head.steps[0].colour"},
      {R"({"use": "cape"})", "parts.head.steps[0].use"},
      {R"({"fill": {"shape": "loop"}, "colour": "skin"})", "parts.head.steps[0].fill"},
      {R"({"fill": {"polygon": [[0, 0], [1, 1]]}, "colour": "skin"})", "parts.head.steps[0].fill.polygon"},
      {R"({"speckle": [0, 0.1, 1]})", "parts.head.steps[0].speckle"},
      {R"({"wash": "skin"})", "parts.head.steps[0]"},
  };
  for (const BadLook& c : cases) {
    SCOPED_TRACE(c.headStep);
    // A fresh capture for each case, so a warning from an earlier one cannot satisfy the checks
    // below.
    eng::LogCapture log;
    // The shape "loop" contains itself, yet it is in the file for all the cases and "Fine" must
    // still load: it only costs a row that uses it.
    const std::string text = R"({"shapes": {"loop": {"union": [{"shape": "loop"}, {"circle": [1, 1, 1]}]}}, "looks": [)" + LookWith("Bad", c.headStep) +
                             ", " + LookWith("Fine", R"({"fill": {"box": [0, 0, 64, 64, 4]}, "colour": "skin"})") + "]}";
    content::DataFile file{"ragdoll_looks.json", nlohmann::json::parse(text)};
    content::LookLibrary library;
    std::vector<content::RagdollLookRow> rows;
    content::ReadRagdollLookRows(file, library, rows);
    // Fatal on purpose, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "Fine");
    // Rows count from 0. The text stops before the field's closing quote, so a longer path
    // starting with c.field would match too.
    EXPECT_TRUE(log.Contains(std::string("ragdoll_looks.json: row 0 (Bad): field \"") + c.field, eng::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("row dropped", eng::LogLevel::Warning));
  }
  // A part left out is named too.
  eng::LogCapture log;
  // The head's empty step list is accepted; the complaint is about the body, which is absent.
  content::DataFile file{"ragdoll_looks.json", nlohmann::json::parse(R"({"looks": [{"id": "Half", "parts": {"head": {"steps": []}}}]})")};
  content::LookLibrary library;
  std::vector<content::RagdollLookRow> rows;
  content::ReadRagdollLookRows(file, library, rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(log.Contains("ragdoll_looks.json: row 0 (Half): field \"parts.body\": missing; row dropped", eng::LogLevel::Warning));
}

TEST(RagdollLookRows, AModsLookRepaintsItsCharacterAndABadOneLeavesTheGamesLook) {
  test::TempDir player;
  // Both sums are taken before the player's looks come in, as the reference for the refused look
  // and for the final restore.
  const uint64_t ogreHead = Checksum(RagdollLook::Ogre, RagdollPart::Head);
  const uint64_t scientistHead = Checksum(RagdollLook::Scientist, RagdollPart::Head);
  // The player's green ogre head is a plain disc in their own colour; their scientist is broken.
  Write(player.path() / "mods" / "ragdoll_looks.json",
        R"({"looks": [)" + LookWith("Ogre", R"({"fill": {"circle": [32, 32, 24]}, "colour": "#2040ff"})") + ", " +
            LookWith("Scientist", R"({"fill": {"circle": [32, 32]}, "colour": "skin"})") + "]}");
  eng::LogCapture log;
  // This swaps the looks PaintRagdollPart uses from here on. The log capture must already exist,
  // because the warning is raised while the file is read.
  content::UseRagdollLooksFor(player.path());
  const std::vector<eng::Color32> head = content::PaintRagdollPart(RagdollLook::Ogre, RagdollPart::Head);
  // Row 32, column 32 of a picture 64 wide is index 2080, the middle of the player's disc.
  const eng::Color32 centre = head[size_t(32 * 64 + 32)];
  // The disc's #2040ff has red 32 and blue 255; the loose bounds leave room for shading.
  EXPECT_LT(centre.r, 60);
  EXPECT_GT(centre.b, 180) << "the mod's blue";
  EXPECT_EQ(Checksum(RagdollLook::Scientist, RagdollPart::Head), scientistHead) << "the refused look leaves the game's";
  EXPECT_TRUE(log.Contains("ragdoll_looks.json: row 1 (Scientist): field \"parts.head.steps[0].fill.circle\"", eng::LogLevel::Warning));
  // An empty path brings back the game's own looks. They are shared state, so without this later
  // tests would paint the player's ogre.
  content::UseRagdollLooksFor({});
  EXPECT_EQ(Checksum(RagdollLook::Ogre, RagdollPart::Head), ogreHead);
}

TEST(RagdollLookRows, WithNoRowALookIsAPlainFigureThatStillFillsItsPart) {
  for (const auto& spec : content::kRagdollParts) {
    const content::Picture p = content::PaintLookPart(nullptr, spec.part);
    // The size is settled before the pixel indexes below are worked out from it.
    ASSERT_EQ(glm::ivec2(p.width, p.height), content::PartTextureSize(spec.part));
    EXPECT_EQ(p.pixels[size_t(p.height / 2 * p.width + p.width / 2)].a, 255) << spec.name;
    EXPECT_EQ(p.pixels[0].a, 0) << spec.name << ": the corner is clear";
  }
}

}  // namespace
