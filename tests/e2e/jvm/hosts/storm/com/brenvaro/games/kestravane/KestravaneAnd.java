package com.brenvaro.games.kestravane;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * A host that lacks every method the game calls and hammers the game from threads of its own
 * while it starts, runs and quits (the property kestravane.storm names how):
 *   settings   four threads ask for settings from before the start to the end
 *   purchases  four threads report 1-coin purchases until the game has ended; every purchase
 *              whose call returned is counted ("taken"), the refused ones apart
 *   restart    a second nativeMain with the same arguments while the game runs
 * At the end it prints one line "[host-java] storm MODE: ..." with what it saw.
 */
public final class KestravaneAnd {
    private KestravaneAnd() {}

    static native int nativeMain(String[] args);
    static native void nativePaySuccess(int coins, String orderId, String goodsId);
    static native void nativeWapGoodsItemNumber(int number);
    static native String nativeSetting(String key);

    private static final PrintStream out =
        new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8);

    public static void main(String[] args) throws InterruptedException {
        System.load(System.getProperty("kestravane.library"));
        String mode = System.getProperty("kestravane.storm", "settings");
        AtomicBoolean ended = new AtomicBoolean();
        AtomicInteger taken = new AtomicInteger();
        AtomicInteger refused = new AtomicInteger();
        AtomicInteger asked = new AtomicInteger();
        int[] second = {-1};
        List<Thread> threads = new ArrayList<>();
        if (mode.equals("settings")) {
            String[] keys = {"app_id", "data_dir", "writable_dir", "app_version", "tracking_url", "no_such_key"};
            for (int t = 0; t < 4; ++t) {
                final int first = t;
                threads.add(new Thread(() -> {
                    for (int i = first; !ended.get(); ++i) {
                        nativeSetting(keys[i % keys.length]);
                        asked.incrementAndGet();
                    }
                }, "storm-settings-" + t));
            }
        } else if (mode.equals("purchases")) {
            for (int t = 0; t < 4; ++t) {
                final int thread = t;
                threads.add(new Thread(() -> {
                    // A refused purchase is kept by the host (a store reports it again at the
                    // next start); this one just counts it and goes on until the game ended.
                    for (int i = 0; !ended.get(); ++i) {
                        try {
                            nativePaySuccess(1, "storm-" + thread + "-" + i, "coin");
                            taken.incrementAndGet();
                        } catch (IllegalStateException e) {
                            refused.incrementAndGet();
                        }
                        // A few thousand reports a second in all: enough to race every step of
                        // the quit, not so many that a slowed game (a sanitizer build on a busy
                        // machine) spends its frames on nothing but a flood no store would send.
                        if (i % 2 == 1) {
                            try {
                                Thread.sleep(1);
                            } catch (InterruptedException e) {
                                return;
                            }
                        }
                    }
                }, "storm-purchases-" + t));
            }
        } else if (mode.equals("restart")) {
            threads.add(new Thread(() -> {
                try {
                    Thread.sleep(Long.getLong("kestravane.storm.delay", 300));
                } catch (InterruptedException e) {
                    return;
                }
                second[0] = nativeMain(args);
                // The running game must still take a purchase after the refused start.
                try {
                    nativePaySuccess(7, "after-restart", "coin");
                } catch (IllegalStateException e) {
                    out.println("[host-java] storm restart: purchase after the second start refused");
                }
            }, "storm-restart"));
        }
        for (Thread t : threads) t.start();
        int status = nativeMain(args);
        ended.set(true);
        for (Thread t : threads) t.join();
        if (mode.equals("settings"))
            out.println("[host-java] storm settings: " + asked.get() + " settings read");
        else if (mode.equals("purchases"))
            out.println("[host-java] storm purchases: " + taken.get() + " taken, " + refused.get() + " refused");
        else
            out.println("[host-java] storm restart: second start ended with status " + second[0]);
        System.exit(status);
    }
}
