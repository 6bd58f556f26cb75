/*
 * Lets Java call native handlers by name. bind claims a slot for each method and registers that
 * slot's trampoline with the VM; when Java calls it, the trampoline turns the strings into native
 * text, and deliver looks up the slot's names and passes them to JavaNatives. A handler runs
 * directly on the main loop thread and through TaskQueue for calls from other threads. The slots
 * are shared by all classes bound here, and slotsMutex guards them.
 */
#include "engine/backends/jni/JniNativeMethods.h"

#include <jni.h>

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "engine/backends/jni/JniJavaPart.h"
#include "engine/backends/jni/JniText.h"
#include "engine/backends/jni/JniVm.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/platform/JavaNatives.h"

namespace engine {

namespace {

// One bound native: RegisterNatives hands a function pointer only, so each bound method gets a slot of its
// own, and the slot's trampoline finds the class and method names there.
struct Slot {
    std::string className;
    std::string method;
    int stringCount = 0;
};

std::mutex slotsMutex;
std::array<Slot, JniNativeMethods::kMaxMethods> slots;
size_t slotsUsed = 0;

// Starts as the id of no thread, so calls are queued until bind or setMainLoopThread stores one.
std::atomic<std::thread::id> mainLoopThread{};

void deliver(size_t slot, std::vector<std::string> args) {
    std::string className, method;
    {
        // Copies the names and lets the lock go before the handler runs, so a handler may call
        // bind without deadlock.
        std::lock_guard<std::mutex> lock(slotsMutex);
        className = slots[slot].className;
        method = slots[slot].method;
    }
    if (JniNativeMethods::onMainLoopThread()) {
        JavaNatives::call(className, method, args);
        return;
    }
    TaskQueue::main().post([className = std::move(className), method = std::move(method),
                            args = std::move(args)] { JavaNatives::call(className, method, args); });
}

template <size_t Index, typename... Strings>
void JNICALL trampoline(JNIEnv* env, jclass, Strings... strings) {
    // Nothing may unwind into the VM.
    try {
        // Text is converted here because the jstrings are valid only during this call, while a
        // queued task runs later. The braced list keeps the arguments in order.
        deliver(Index, {fromJavaString(env, strings)...});
    } catch (const std::exception& error) {
        log(LogLevel::Error, "error! jni: native call failed: %s", error.what());
    }
}

template <typename... Strings, size_t... Index>
constexpr std::array<void*, sizeof...(Index)> trampolines(std::index_sequence<Index...>) {
    // Entry n points to the trampoline compiled for slot n: kTwoStrings[3] takes two strings and
    // delivers them for slot 3.
    return {reinterpret_cast<void*>(&trampoline<Index, Strings...>)...};
}

using Sequence = std::make_index_sequence<JniNativeMethods::kMaxMethods>;
const std::array<void*, JniNativeMethods::kMaxMethods> kOneString = trampolines<jstring>(Sequence{});
const std::array<void*, JniNativeMethods::kMaxMethods> kTwoStrings =
    trampolines<jstring, jstring>(Sequence{});
const std::array<void*, JniNativeMethods::kMaxMethods> kThreeStrings =
    trampolines<jstring, jstring, jstring>(Sequence{});

void* trampolineFor(size_t slot, int stringCount) {
    switch (stringCount) {
        case 1:
            return kOneString[slot];
        case 2:
            return kTwoStrings[slot];
        default:
            return kThreeStrings[slot];
    }
}

std::string signatureFor(int stringCount) {
    std::string signature = "(";
    for (int i = 0; i < stringCount; ++i)
        signature += "Ljava/lang/String;";
    return signature + ")V";
}

// The slot of an earlier binding of the same method, else a new one; kMaxMethods when none is left.
size_t slotFor(const std::string& className, const JniNativeMethods::Method& method) {
    // Runs with slotsMutex held by bind. Matching on both names lets a repeated bind reuse its
    // slot instead of using up another of the 16.
    for (size_t i = 0; i < slotsUsed; ++i)
        if (slots[i].className == className && slots[i].method == method.name) {
            slots[i].stringCount = method.stringCount;
            return i;
        }
    if (slotsUsed == slots.size()) return slots.size();
    slots[slotsUsed] = {className, method.name, method.stringCount};
    return slotsUsed++;
}

}  // namespace

bool JniNativeMethods::bind(JniJavaPart& javaPart, const std::string& className,
                            const std::vector<Method>& methods) {
    JniEnv env;
    if (!env) return false;
    jclass cls = javaPart.findClass(env.get(), className);
    if (!cls) return false;
    std::vector<std::string> signatures;
    std::vector<JNINativeMethod> table;
    // The table holds c_str pointers into this vector until RegisterNatives returns; reserving
    // keeps the strings from moving as more are added.
    signatures.reserve(methods.size());
    {
        std::lock_guard<std::mutex> lock(slotsMutex);
        for (const Method& method : methods) {
            FAIL_COND_RETURN(method.stringCount < 1 || method.stringCount > 3, false,
                             "error! jni: native %s takes 1 to 3 strings, not %d", method.name.c_str(),
                             method.stringCount);
            const size_t slot = slotFor(className, method);
            FAIL_COND_RETURN(slot == slots.size(), false, "error! jni: more than %zu native methods bound",
                             kMaxMethods);
            signatures.push_back(signatureFor(method.stringCount));
            table.push_back({const_cast<char*>(slots[slot].method.c_str()),
                             const_cast<char*>(signatures.back().c_str()),
                             trampolineFor(slot, method.stringCount)});
        }
    }
    // A method that Java does not declare with this signature raises NoSuchMethodError, which the
    // next line turns into false.
    env->RegisterNatives(cls, table.data(), static_cast<jint>(table.size()));
    if (clearJavaException(env.get(), ("RegisterNatives " + className).c_str())) return false;
    // Reached only after success, so a failed bind leaves the main loop thread as it was.
    setMainLoopThread();
    return true;
}

void JniNativeMethods::setMainLoopThread(std::thread::id thread) {
    mainLoopThread.store(thread);
}

bool JniNativeMethods::onMainLoopThread() {
    return mainLoopThread.load() == std::this_thread::get_id();
}

}  // namespace engine
