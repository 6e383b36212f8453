/*
 * Gives the flag parser an argument list directly, without starting the game, and checks the
 * fields it fills.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using app::Options;

TEST(OptionsTest, ParsesEveryFlag) {
  Options o;
  std::string error;
  ASSERT_TRUE(
      app::ParseOptions({"--data-dir", "/tmp/x", "--headless", "--seed", "9", "--seconds", "2.5",
                         "--input", "in.txt", "--screenshot", "a@b.png@1.5", "--dump-state",
                         "out.json", "--size", "640x360", "--mute", "--service", "ads.fill=false"},
                        o, error))
      << error;
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_TRUE(o.headless);
  // Checked apart from the value, since a seed number alone cannot tell whether the flag was
  // given.
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_EQ(o.screenshots[0].file, "a@b.png");  // the last '@' separates the time
  EXPECT_DOUBLE_EQ(o.screenshots[0].atSeconds, 1.5);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  EXPECT_TRUE(o.mute);
  // Kept as raw name=value text; parsing does not split it.
  EXPECT_EQ(o.services, std::vector<std::string>{"ads.fill=false"});
}
