package spinbrawl.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * The Java half of the game's proxies: a proxy object implements a Java interface, and every call
 * of one of its methods reaches the C++ handler registered under this handler's number, with the
 * method's name and its arguments as strings. The native method is registered by the game when
 * it starts the Java VM, so it needs no library lookup.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    private final long id;
    private final String interfaceName;

    private NativeInvocationHandler(long id, String interfaceName) {
        this.id = id;
        this.interfaceName = interfaceName;
    }

    /** A proxy implementing the named interface whose calls go to the C++ handler number id. */
    public static Object newProxy(String interfaceName, long id) throws ClassNotFoundException {
        ClassLoader loader = ClassLoader.getSystemClassLoader();
        Class<?> type = Class.forName(interfaceName, false, loader);
        if (!type.isInterface()) throw new IllegalArgumentException(interfaceName + " is not an interface");
        return Proxy.newProxyInstance(loader, new Class<?>[] {type}, new NativeInvocationHandler(id, interfaceName));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        // Java asks these of every object (collections, logging); they are answered here.
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "hashCode": return System.identityHashCode(proxy);
                case "equals": return proxy == args[0];
                default: return interfaceName + "@native-" + id;
            }
        }
        String[] texts = new String[args == null ? 0 : args.length];
        for (int i = 0; i < texts.length; ++i) texts[i] = args[i] == null ? null : String.valueOf(args[i]);
        call(id, method.getName(), texts);
        return defaultValue(method.getReturnType());
    }

    /** What a method that returns something answers: C++ handlers return nothing. */
    private static Object defaultValue(Class<?> type) {
        if (!type.isPrimitive() || type == void.class) return null;
        if (type == boolean.class) return Boolean.FALSE;
        if (type == char.class) return Character.valueOf('\0');
        if (type == long.class) return Long.valueOf(0);
        if (type == float.class) return Float.valueOf(0);
        if (type == double.class) return Double.valueOf(0);
        if (type == byte.class) return Byte.valueOf((byte) 0);
        if (type == short.class) return Short.valueOf((short) 0);
        return Integer.valueOf(0);
    }

    private static native void call(long id, String method, String[] args);
}
