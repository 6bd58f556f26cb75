#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Java loads the native library and plays the shop through it (tests/java/hosted), under -Xcheck:jni.
TEST(HostedShop, JavaBuysCoinsThroughTheNativeLibrary) {
    testing_support::TempDir dir;
    const std::string data = dir.file("data");
    const std::string out = dir.file("out.txt");
    const std::string command = std::string("cd '" TEST_SOURCE_DIR "' && mkdir -p '") + data +
                                "' && '" JAVA_EXECUTABLE "' -Xcheck:jni -cp '" TEST_JAVA_PART_JAR
                                ":" TEST_JAVA_DIR
                                "/hosted.jar' "
                                "com.tanglefox.words.hosted.HostedShop '" NATIVE_LIBRARY "' '" +
                                data + "' >'" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = readFile(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("hosted shop: passed"), std::string::npos) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "-Xcheck:jni reports nothing\n" << output;
    EXPECT_EQ(output.find("error!"), std::string::npos) << output;
}

}  // namespace
