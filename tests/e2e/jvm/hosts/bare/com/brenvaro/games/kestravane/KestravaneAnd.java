package com.brenvaro.games.kestravane;

/** A host class that only starts the game: every method the game calls is missing. */
public final class KestravaneAnd {
    private KestravaneAnd() {}

    static native int nativeMain(String[] args);
    static native void nativePaySuccess(int coins, String orderId, String goodsId);
    static native void nativeWapGoodsItemNumber(int number);

    public static void main(String[] args) {
        System.load(System.getProperty("kestravane.library"));
        System.exit(nativeMain(args));
    }
}
