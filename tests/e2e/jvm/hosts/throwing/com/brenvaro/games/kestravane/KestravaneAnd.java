package com.brenvaro.games.kestravane;

/** A host class whose every method throws, as a broken host would. */
public final class KestravaneAnd {
    private KestravaneAnd() {}

    static native int nativeMain(String[] args);
    static native void nativePaySuccess(int coins, String orderId, String goodsId);
    static native void nativeWapGoodsItemNumber(int number);

    public static void main(String[] args) {
        System.load(System.getProperty("kestravane.library"));
        System.exit(nativeMain(args));
    }

    private static RuntimeException broken() { return new IllegalStateException("host is broken"); }

    public static void openURL(String url) { throw broken(); }
    public static int canOpenURL(String url) { throw broken(); }
    public static String getVersion() { throw broken(); }
    public static int checkSupportIAB() { throw broken(); }
    public static void buyChips() { throw broken(); }
    public static void getGoodsItemNumber() { throw broken(); }
    public static void openCoinCarAct() { throw broken(); }
    public static void completePurchase(int coins, String orderId, String goodsId) { throw broken(); }
    public static String getInstalledAppList() { throw broken(); }
    public static String getPackageId() { throw broken(); }
    public static String getOSVersion() { throw broken(); }
    public static int getNetWorkType() { throw broken(); }
    public static String getDeviceId() { throw broken(); }
    public static String getCountry() { throw broken(); }
    public static String getLanguage() { throw broken(); }
    public static String getBrand() { throw broken(); }
    public static int showVideo() { throw broken(); }
    public static int checkCon() { throw broken(); }
}
